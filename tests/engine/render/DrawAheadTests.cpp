#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/graphics/UiImage.h"
#include "tests/support/EngineTest.h"

#include <fmt/ranges.h>

#include <ranges>

using namespace Corvane::Engine;

namespace Corvane::Engine::Graphics {
void PrintTo(const Preparations& prepared, std::ostream* out) {
    *out << prepared.compiled << " compiled, " << prepared.states << " states";
}
}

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

/// A lit ball, a glass that casts no shadow and sparks before they are emitted, in a template; a camera that sees them
/// on the screen with shadows, and another that draws them into a float picture.
class DrawnAheadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::CountPreparations(counted);
        AddContent(R"(
Model AheadBall: {sphere: 3}
Shader AheadSpeckled: {surface: "s.color.rgb *= 0.6 + 0.4 * Noise(s.localPosition * 9.0);"}
Material AheadPaint: {shader: AheadSpeckled, color: "#E05050", gloss: 0.5}
Material AheadGlass: {color: "#BFE6FF50", blend: Alpha}
Template AheadThings:
  children:
    Ball: {MeshRenderer: {mesh: AheadBall, material: AheadPaint}}
    Glass: {position: [0.5, 0, -0.5], MeshRenderer: {mesh: AheadBall, material: AheadGlass, castShadows: Off}}
    Sparks: {ParticleSystem: {look: Star, burst: 6}}
)");
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {60, 90});
        const Ref<SceneObject> eye = SceneObject::Create("Camera");
        eye->SetPosition({0, 1, -6});
        eye->AddComponent<Camera>();
        SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({40, 30, 0});
        const Ref<SceneObject> photographer = SceneObject::Create("Photographer");
        photographer->SetPosition({0, 1, -5});
        photographer->AddComponent<Camera>()->targetTexture =
            MakeAsset<RenderTexture>(Vector2Int(40, 32), TextureFormat::RgbaFloat);
        Frames(2);
    }

    bool counted = true;

    /// Copies of the things in front of both cameras, drawn for a few frames, as play makes and shows them.
    Graphics::Preparations ShowCopies() {
        const Graphics::Preparations before = Graphics::Prepared();
        Instantiate(Assets::Load<SceneObject>("AheadThings"));
        Frames(3);
        EXPECT_GT(Graphics::Statistics().triangles, 0) << "they are drawn";
        const Graphics::Preparations after = Graphics::Prepared();
        return {after.compiled - before.compiled, after.states - before.states};
    }
};

TEST_F(DrawnAheadTest, WhatIsDrawnAheadIsShownWithoutCompilingOrPreparing) {
    const size_t listed = Graphics::PreparedOutsideDrawingAhead().size();
    Graphics::DrawAhead(std::vector{Assets::Load<SceneObject>("AheadThings")});
    EXPECT_GT(Graphics::Prepared().states, 0u);
    EXPECT_EQ(Graphics::PreparedOutsideDrawingAhead().size(), listed) << "what drawing ahead prepares is not listed";
    EXPECT_EQ(ShowCopies(), Graphics::Preparations{}) << "on the screen, in the float picture, and through the glass";
}

/// And each is listed with what it was for: the renderer, its material and shader, and the state's target.
TEST_F(DrawnAheadTest, WhatIsNotDrawnAheadCompilesAndPreparesAsItIsFirstShown) {
    const size_t listed = Graphics::PreparedOutsideDrawingAhead().size();
    const Graphics::Preparations first = ShowCopies();
    EXPECT_GT(first.compiled, 0u);
    EXPECT_GT(first.states, first.compiled)
        << "each program in more than one state: into the map, the screen, the float";
    const std::vector<Graphics::Preparation> met = Graphics::PreparedOutsideDrawingAhead(listed);
    EXPECT_EQ(met.size(), first.compiled + first.states);
    const auto named = [&](bool compiled, std::vector<std::string_view> parts) {
        return std::ranges::any_of(met, [&](const Graphics::Preparation& preparation) {
            return preparation.compiled == compiled && std::ranges::all_of(parts, [&](std::string_view part) {
                       return preparation.what.find(part) != std::string::npos;
                   });
        });
    };
    EXPECT_TRUE(named(true, {"AheadThings/Ball", "material AheadPaint", "shader AheadSpeckled", "LIT SHADOWS"}));
    EXPECT_TRUE(named(false, {"AheadThings/Ball", "DEPTH_ONLY", "into none+depth16", "its program's first"}))
        << "its shadow";
    EXPECT_TRUE(named(false, {"AheadThings/Glass", "material AheadGlass", "blending 1 1-srcA"}));
    EXPECT_TRUE(named(false, {"the contact search", "unlike its program's 1 before in textures"}))
        << "the photograph's depth is 32 texels high";
    EXPECT_EQ(ShowCopies(), Graphics::Preparations{}) << "the second copies";
}

/// Play shows copies of things in another look, as ghosts: drawn ahead in it, the first such copy prepares nothing.
TEST_F(DrawnAheadTest, ThingsDrawnAheadInAnotherLookAreShownSoWithoutPreparing) {
    Graphics::DrawAhead(std::vector{Assets::Load<SceneObject>("AheadThings")});
    Instantiate(Assets::Load<SceneObject>("AheadThings"));
    Frames(3);
    const Ref<Material> ghost = MakeAsset<Material>();
    ghost->lit = false;
    ghost->blend = BlendMode::Additive;
    const Ref<SceneObject> original = Assets::Load<SceneObject>("AheadThings");
    const std::vector<Ref<Renderer>> balls{original->Find("Ball")->GetComponent<Renderer>(),
                                           original->Find("Glass")->GetComponent<Renderer>()};
    Graphics::DrawAhead(balls, *ghost);

    const Graphics::Preparations prepared = Graphics::Prepared();
    const Ref<SceneObject> copy = Instantiate(Assets::Load<SceneObject>("AheadThings"));
    copy->Find("Ball")->GetComponent<MeshRenderer>()->SetSharedMaterial(ghost);
    copy->Find("Ball")->GetComponent<MeshRenderer>()->castShadows = ShadowCasting::Off;
    Frames(3);
    EXPECT_EQ(Graphics::Prepared(), prepared)
        << fmt::format("{}", fmt::join(Graphics::PreparedOutsideDrawingAhead() |
                                           std::views::transform([](const Graphics::Preparation& p) { return p.what; }),
                                       "\n"));
}

/// Spread over frames for a loading screen, with no time to spare: one renderer a frame, and then the same is prepared.
TEST_F(DrawnAheadTest, DrawnAheadOverFramesIsPreparedTheSame) {
    Steps drawing = Graphics::DrawAheadOverFrames({Assets::Load<SceneObject>("AheadThings")}, {});
    int frames = 0;
    for (; drawing.MoveNext(); ++frames) Frames();
    EXPECT_EQ(frames, 2) << "the ball, the glass and the sparks";
    EXPECT_EQ(ShowCopies(), Graphics::Preparations{});
}

/// A cloth that casts no shadow, drawn ahead by itself, as a group of a loading screen's frames may hold it: play shows
/// it in the shadows of the things beside it, and so it is prepared.
TEST_F(DrawnAheadTest, WhatCastsNoShadowIsDrawnAheadInTheShadowsThatPlayHas) {
    AddContent(R"(
Shader AheadWoven: {surface: "s.color.rgb *= 0.8 + 0.2 * Noise(s.localPosition * 5.0);"}
Material AheadCloth: {shader: AheadWoven, color: "#50A0E0"}
Template AheadTablecloth: {position: [0, -2, 0], MeshRenderer: {mesh: AheadBall, material: AheadCloth, castShadows: Off}}
)");
    Graphics::DrawAhead(std::vector{Assets::Load<SceneObject>("AheadThings")});
    Graphics::DrawAhead(std::vector{Assets::Load<SceneObject>("AheadTablecloth")});
    ShowCopies();
    const Graphics::Preparations before = Graphics::Prepared();
    Instantiate(Assets::Load<SceneObject>("AheadTablecloth"));
    Frames(3);
    const Graphics::Preparations after = Graphics::Prepared();
    EXPECT_EQ(after.compiled, before.compiled);
    EXPECT_EQ(after.states, before.states);
}

/// A cloth that takes shadows, left where nothing casts one: it is drawn in the program and state that it had beside
/// the ball, and looks as it does in a light that casts no shadows at all.
TEST_F(DrawnAheadTest, WhatTakesShadowsWhereNothingCastsOneIsDrawnAsWhereSomethingDoes) {
    AddContent(R"(
Material AheadCloth: {color: "#50A0E0"}
Template AheadTablecloth: {position: [0, 0, 0], MeshRenderer: {mesh: AheadBall, material: AheadCloth, castShadows: Off}}
)");
    const Ref<SceneObject> things = Instantiate(Assets::Load<SceneObject>("AheadThings"));
    Instantiate(Assets::Load<SceneObject>("AheadTablecloth"));
    Frames(3);
    Destroy(things);
    const size_t listed = Graphics::PreparedOutsideDrawingAhead().size();
    Frames(3);
    std::vector<std::string> cloth;
    for (const Graphics::Preparation& preparation : Graphics::PreparedOutsideDrawingAhead(listed)) {
        if (preparation.what.find("AheadTablecloth") != std::string::npos) cloth.push_back(preparation.what);
    }
    EXPECT_THAT(cloth, testing::IsEmpty()) << fmt::format("{}", fmt::join(cloth, "\n"));
    const Image unshaded = Graphics::Screenshot();
    Light::Current()->shadowStrength = 0;
    Frames(3);
    EXPECT_TRUE(std::ranges::equal(Graphics::Screenshot().Pixels(), unshaded.Pixels(), [](Color32 a, Color32 b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    })) << "the cloth is shaded";
}

/// The ball stands still for long enough to rest in the shadow map, and shadows are looked up in that, and then it
/// moves, so that the map is copied for it each frame: the copy was drawn ahead, and reads the map as it did then.
TEST_F(DrawnAheadTest, ACasterThatStartsToMoveAfterRestingIsShownWithoutPreparing) {
    Graphics::DrawAhead(std::vector{Assets::Load<SceneObject>("AheadThings")});
    const Ref<SceneObject> copy = Instantiate(Assets::Load<SceneObject>("AheadThings"));
    Frames(40);
    const Graphics::Preparations before = Graphics::Prepared();
    for (int frame = 1; frame <= 3; ++frame) {
        copy->Find("Ball")->SetPosition({0.1f * float(frame), 0, 0});
        Frames();
    }
    EXPECT_GT(Graphics::Statistics().shadowTriangles, 0) << "the ball casts as it moves";
    EXPECT_EQ(Graphics::Prepared(), before)
        << fmt::format("{}", fmt::join(Graphics::PreparedOutsideDrawingAhead() |
                                           std::views::transform([](const Graphics::Preparation& p) { return p.what; }),
                                       "\n"));
}

/// The interface is drawn ahead each kind of picture that it will show: an icon of another size, premultiplied and
/// with smaller levels as the bake makes one, stands for this one, and a plain rectangle shows white.
TEST_F(DrawnAheadTest, PicturesOfTheKindsThatTheInterfaceDrewAheadAreShownWithoutPreparing) {
    const auto icon = [](int side) {
        const auto texture = MakeAsset<Texture>(Image(side, side, {200, 120, 60, 255}));
        texture->premultiplied = true;
        texture->filter = FilterMode::Mipmaps;
        return texture;
    };
    CanvasPainter::DrawAhead(std::vector{icon(20)});
    const Graphics::Preparations before = Graphics::Prepared();
    const Ref<SceneObject> board =
        Spawn("{Canvas: {}, children: {Icon: {Rect: center 200 200, Image: {}}, Plain: {Rect: center 100 100 0 300, "
              "Image: {}}}}");
    board->FindDescendant("Icon")->GetComponent<UiImage>()->SetSprite(MakeAsset<Sprite>(icon(24)));
    Frames(3);
    EXPECT_GT(Graphics::Statistics().draws, 0) << "the board is drawn";
    EXPECT_EQ(Graphics::Prepared(), before)
        << fmt::format("{}", fmt::join(Graphics::PreparedOutsideDrawingAhead() |
                                           std::views::transform([](const Graphics::Preparation& p) { return p.what; }),
                                       "\n"));
}

/// What the interface shows as a mask, a picture made in play, and a sprite that play gives a renderer in the scene:
/// each is drawn ahead with a picture of its kind, and shown without preparing.
TEST_F(DrawnAheadTest, PicturesGivenInPlayOfTheKindsDrawnAheadAreShownWithoutPreparing) {
    const auto picture = [](int side, FilterMode filter) {
        const auto texture = MakeAsset<Texture>(Image(side, side, {255, 0, 0, 255}));
        texture->filter = filter;
        return texture;
    };
    AddContent("Template AheadGuide: {SpriteRenderer: {}}");
    CanvasPainter::DrawAhead({});
    Steps drawing = Graphics::DrawAheadOverFrames({Assets::Load<SceneObject>("AheadGuide")}, {},
                                                  {picture(16, FilterMode::Mipmaps)});
    while (drawing.MoveNext()) Frames();
    const Graphics::Preparations before = Graphics::Prepared();
    const Ref<SceneObject> board = Spawn("{Canvas: {}, children: {Sheet: {Rect: center 200 200, RawImage: {}}}}");
    const Ref<RawImage> sheet = board->FindDescendant("Sheet")->GetComponent<RawImage>();
    sheet->redIsCoverage = true;
    sheet->texture = picture(64, FilterMode::Linear);
    const Ref<SceneObject> guide = Instantiate(Assets::Load<SceneObject>("AheadGuide"));
    guide->GetComponent<SpriteRenderer>()->sprite = MakeAsset<Sprite>(picture(32, FilterMode::Mipmaps));
    Frames(3);
    EXPECT_GT(Graphics::Statistics().draws, 1) << "the sheet and the guide are drawn";
    EXPECT_EQ(Graphics::Prepared(), before)
        << fmt::format("{}", fmt::join(Graphics::PreparedOutsideDrawingAhead() |
                                           std::views::transform([](const Graphics::Preparation& p) { return p.what; }),
                                       "\n"));
}

/// A board that shows the ball through a picture of its own, as the clipboards do, is drawn ahead in that way too.
TEST_F(DrawnAheadTest, AModelThatAWidgetKeepsAPictureOfIsShownWithoutPreparing) {
    AddContent(R"(
Template AheadBoard:
  Canvas: {}
  children: {Example: {CachedModels: {}, children: {Ball: {scale: 60, MeshRenderer: {mesh: AheadBall, material: AheadPaint}}}}}
)");
    const Ref<SceneObject> board = Instantiate(Assets::Load<SceneObject>("AheadBoard"));
    Graphics::DrawAhead(std::vector{board});
    const Graphics::Preparations before = Graphics::Prepared();
    Frames(3);
    EXPECT_GT(Graphics::Statistics().triangles, 0) << "the ball is drawn";
    EXPECT_EQ(Graphics::Prepared(), before);
}

class UncountedDrawTest : public DrawnAheadTest {
protected:
    void SetUp() override {
        counted = false;
        DrawnAheadTest::SetUp();
    }
};

/// Noting a draw's state queries the driver, so a game that nobody measures, even with the frame profile on, notes
/// none; what it drew then is new to the count once counting starts.
TEST_F(UncountedDrawTest, NothingIsNotedUntilCountingStarts) {
    FrameProfile::SetEnabled(true);
    EXPECT_EQ(ShowCopies().states, 0u);
    EXPECT_EQ(Graphics::Prepared().states, 0u);
    FrameProfile::SetEnabled(false);
    Graphics::CountPreparations();
    EXPECT_GT(ShowCopies().states, 0u) << "the same things, drawn again";
}

/// The picture is scaled to keep the frame rate: each size reaches the rasteriser as the same kind, even one whose side
/// would be a power of two.
TEST_F(DrawnAheadTest, ChangingTheRenderScaleMeetsNoNewStates) {
    Instantiate(Assets::Load<SceneObject>("AheadThings"));
    Graphics::Settings().renderScale = 0.8f;
    Frames(2);
    const Graphics::Preparations before = Graphics::Prepared();
    for (const float scale : {32.0f / 60, 0.9f, 64.0f / 90, 0.7f}) {
        Graphics::Settings().renderScale = scale;
        Frames(2);
        EXPECT_EQ(Graphics::Prepared(), before) << "at " << scale;
    }
}

}
