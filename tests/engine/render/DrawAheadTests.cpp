#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Engine;

namespace {

using DrawAheadTest = EngineTest;

/// A template drawn ahead is left as it was, and the frame that first shows a copy of it, as a game makes one in play,
/// compiles nothing and uploads only what each copy makes anew: here the sparks' particles.
TEST_F(DrawAheadTest, ATemplateDrawnAheadStaysAsItIsAndItsFirstCopyCompilesNothing) {
    AddContent(R"(
Model AheadBall: {sphere: 3}
Shader AheadSpeckled: {surface: "s.color.rgb *= 0.6 + 0.4 * Noise(s.localPosition * 9.0);"}
Material AheadPaint: {shader: AheadSpeckled, color: "#E05050", gloss: 0.5}
Shader AheadGlowing: {surface: "s.color.a *= 0.5;"}
Material AheadGlow: {shader: AheadGlowing, blend: Alpha}
Template AheadThing:
  MeshRenderer: {mesh: AheadBall, material: AheadPaint}
  children:
    Sparks: {ParticleSystem: {look: Star, burst: 6, materials: [AheadGlow]}}
)");
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {64, 64});
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->SetPosition({0, 1, -6});
    eye->AddComponent<Camera>();
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({40, 30, 0});
    Frames();

    const Ref<SceneObject> original = Assets::Load<SceneObject>("AheadThing");
    const Vector3 where = original->Position();
    const size_t programs = Graphics::CompiledPrograms();
    Graphics::DrawAhead(std::vector{original});
    EXPECT_EQ(original->Position(), where);
    EXPECT_TRUE(original->IsTemplate());
    EXPECT_GT(Graphics::CompiledPrograms(), programs) << "the ball's and the sparks' programs";

    FrameProfile::SetEnabled(true);
    const Ref<SceneObject> copy = Instantiate(original);
    Frames();
    std::vector<std::string_view> sections;
    for (const FrameProfile::Entry& entry : FrameProfile::Current()) {
        for (int i = 0; i < entry.count; ++i) sections.push_back(entry.name);
    }
    FrameProfile::SetEnabled(false);
    EXPECT_EQ(std::ranges::count(sections, "shader compiling"), 0) << fmt::format("{}", fmt::join(sections, ", "));
    EXPECT_EQ(std::ranges::count(sections, "mesh upload"), 1) << fmt::format("{}", fmt::join(sections, ", "));
    EXPECT_GT(Graphics::Statistics().triangles, 0) << "it is drawn";
}

}
