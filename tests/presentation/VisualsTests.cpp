/*
 * Checks the components that shape the look of the game by spawning them from short content
 * strings and reading what they leave behind: render settings and shader globals, captured pixels,
 * particle colours or the vertices of a generated mesh. Settings and globals outlast the component
 * that wrote them, so some tests spawn one thing after another to see which values are replaced
 * and which stay. The Bezier test is plain arithmetic and needs no engine fixture.
 */
#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "presentation/visuals/Bezier.h"
#include "presentation/visuals/EnvironmentSettings.h"
#include "presentation/visuals/ParticleSystemColorizer.h"
#include "presentation/visuals/TrailDisplay.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Project;

namespace {

using VisualsTest = EngineTest;

TEST_F(VisualsTest, TheLastEnvironmentWinsAndFogValuesNeedFogAndAMap) {
    const auto first = Spawn("EnvironmentSettings: {fog: true, fogDensity: 0.3, fogIntensity: 2, fogOrigin: [1, 2, 3], "
                             "distanceMode: 1, matcapRimColor: '#FF0000'}")
                           ->GetComponent<EnvironmentSettings>();
    EXPECT_EQ(Graphics::Settings().fogDensity, 0.3f);
    // Fog is on but there is no fogMap yet, so the intensity has not been handed to the shaders.
    EXPECT_FALSE(ShaderGlobals().Has("Fog_Intensity"));

    first->fogMap = first->matcap = Texture::White();
    // Switching the component off and on applies it again, now with its textures.
    first->SetEnabled(false);
    first->SetEnabled(true);
    // This environment has neither fog nor a map, so its intensity of 5 is not written and the 2
    // of the first stays. The rim colour is replaced all the same, from red to white.
    Spawn("EnvironmentSettings: {fogIntensity: 5}");
    EXPECT_TRUE(!Graphics::Settings().fog && Graphics::Settings().fogDensity == 0);
    EXPECT_EQ(ShaderGlobals().GetColor("Matcap_RimColor"), Color::White);
    EXPECT_EQ(ShaderGlobals().GetTexture("Matcap_Map"), Texture::White());
    EXPECT_EQ(ShaderGlobals().GetFloat("Fog_Intensity"), 2);
    EXPECT_EQ(ShaderGlobals().GetVector("Fog_Origin"), Vector4(1, 2, 3, 1));
}

/// Every place's key light brings its look, so that none keeps the reflections or creases of the place before it.
TEST_F(VisualsTest, EachPlaceHandsOnItsOwnLook) {
    const auto lookOf = [&](const std::string& light) {
        const Ref<SceneObject> place = Spawn("use: " + light);
        // The globals are read while this light exists, before the next one can write its own.
        const auto look =
            std::pair(ShaderGlobals().GetTexture("Matcap_Map"), ShaderGlobals().GetColor("Environment_AOColor"));
        Destroy(place);
        return look;
    };
    const auto kitchen = lookOf("KitchenLight"), temple = lookOf("TempleLight");
    EXPECT_EQ(kitchen.first, Assets::Load<Texture>("MatcapKitchen"));
    EXPECT_EQ(temple.first, Assets::Load<Texture>("MatcapTemple"));
    EXPECT_NE(kitchen.second, temple.second);
    // The kitchen after the temple must give exactly its first look, which fails if the kitchen's
    // light leaves one of these values unset.
    EXPECT_EQ(lookOf("KitchenLight"), kitchen);
    EXPECT_FALSE(Graphics::Settings().fog);
}

TEST_F(VisualsTest, LightmapsAndFogReachThePicture) {
    const auto camera =
        Spawn("{position: [0, 0, -1], Camera: {fieldOfView: 20, background: '#0000FF'}}")->GetComponent<Camera>();
    const auto wall = Spawn("MeshRenderer: {lightmapIndex: 0}")->GetComponent<MeshRenderer>();
    wall->mesh = MakeAsset<Mesh>(MeshData::Quad());
    // Reads one pixel in the middle of an 8 by 8 picture, where the wall covers the blue
    // background.
    const auto seen = [&] { return camera->Capture({8, 8}).At(4, 4); };
    EXPECT_GT(seen().g, 200);
    // Index 0 pointed at no lightmap until now, and the wall was bright. A pure red lightmap keeps
    // the wall's red and takes out its green.
    Graphics::Settings().lightmaps = {MakeAsset<Texture>(Image(1, 1, {255, 0, 0, 255}))};
    EXPECT_TRUE(seen().r > 200 && seen().g < 80);
    Spawn("EnvironmentSettings: {fog: true, fogDensity: 3}");
    // Fog this dense hides the wall completely, so the pixel equals the background.
    EXPECT_EQ(seen(), (Color32{0, 0, 255, 255}));
}

TEST_F(VisualsTest, LightmapsAreAssignedAfterAFrameUnlessDisabledFirst) {
    const auto object =
        Spawn("{MeshRenderer: {}, DynamicLightmap: {lightmaps: [], renderers: [[., 2, [3, 4, 5, 6]]]}}");
    const auto renderer = object->GetComponent<MeshRenderer>();
    // Disabled before a frame has passed, the component drops the pending assignment, and three
    // frames later the index is still -1. Enabling it starts the wait anew, and one frame
    // completes it.
    object->SetActive(false);
    Frames(3);
    object->SetActive(true);
    EXPECT_EQ(renderer->lightmapIndex, -1);
    Frames();
    EXPECT_EQ(renderer->lightmapIndex, 2);
    EXPECT_EQ(renderer->lightmapScaleOffset, Vector4(3, 4, 5, 6));
}

TEST_F(VisualsTest, AColorizerRestoresTheAuthoredColoursOnly) {
    // The colorizer lists the same system twice, and startColor is a choice of two colours, so the
    // whole choice has to be kept and not a single colour.
    const auto object =
        Spawn("{ParticleSystem: {startColor: {oneOf: ['#FF0000', '#00FF00']}}, ParticleSystemColorizer: [., .]}");
    const auto colorizer = object->GetComponent<ParticleSystemColorizer>();
    const auto system = object->GetComponent<ParticleSystem>(), late = object->AddComponent<ParticleSystem>();
    const ParticleColor authored = system->startColor;
    // Putting the late system in front shifts the others, so initial colours matched by their
    // position in the list would reach the wrong system.
    colorizer->particleSystems.insert(colorizer->particleSystems.begin(), late);
    colorizer->Colorize(Color::White);
    // A second call must not take the white of the first for the initial colour.
    colorizer->Colorize(Color::Black);
    system->Emit(1);
    colorizer->RestoreInitialColors();
    // Restoring changes what will be emitted, not the particles already out. The late system has
    // no recorded colour and stays black.
    EXPECT_EQ(system->Particles()[0].color, Color::Black);
    EXPECT_EQ(system->startColor, authored);
    EXPECT_EQ(late->startColor, Color::Black);
}

TEST(BezierTest, RunsFromItsFirstPointToExactlyItsLast) {
    const std::array<Vector2, 3> points{{{0, 0}, {1, 2}, {2, 0}}};
    // Eleven samples put index 5 at t = 0.5, where the curve is 0.25 * (0, 0) + 0.5 * (1, 2) +
    // 0.25 * (2, 0) = (1, 1).
    std::array<Vector2, 11> samples;
    Bezier::Bezier2D(points, samples);
    EXPECT_EQ(samples[0], points[0]);
    EXPECT_TRUE(Approximately(samples[5], {1, 1}));
    EXPECT_EQ(samples[10], points[2]);
    EXPECT_THROW(Bezier::Factorial(33), ArgumentError);
    EXPECT_THROW(Bezier::Factorial(-1), ArgumentError);
}

struct TrailTest : EngineTest {
    // Must stay declared before renderer, whose initializer uses it.
    Ref<TrailDisplay> trail = Spawn("{position: 4, TrailDisplay: {}}")->GetComponent<TrailDisplay>();
    Ref<MeshRenderer> renderer = trail->GetComponent<MeshRenderer>();
};

TEST_F(TrailTest, OneSegmentMakesATaperedRibbonThatFacesTheCamera) {
    trail->AddPosition({0, 0, 3}, {1, 0, 3});
    Frames();
    const MeshData& data = renderer->mesh->Data();
    ASSERT_TRUE(data.VertexCount() == 8 && data.TriangleCount() == 6);
    // The trail moves its owner to the origin, so the mesh positions are world positions.
    EXPECT_EQ(trail->Owner()->Position(), Vector3());
    EXPECT_TRUE(Approximately(data.positions[4], {0.5f, 0.0285f, 0}));
    EXPECT_TRUE(Approximately(data.positions[7], {0.75f, -0.005f, 0}));
    EXPECT_TRUE(Approximately(data.uvs[7], {1 / 3.0f, 1}));
    EXPECT_FLOAT_EQ(data.colors[7].r, 2 / 3.0f);
    EXPECT_TRUE(Approximately(data.normals[3], Axis::Back));
}

TEST_F(TrailTest, SegmentsAreCappedInNumberLengthAndAge) {
    // Of fifty joined segments, each 0.01 long, the last 32 remain. That gives (32 + 1) * 4
    // vertices and a left end at 18 * 0.01 = 0.18.
    for (int i = 0; i < 50; ++i) trail->AddPosition({i * 0.01f, 0, 0}, {(i + 1) * 0.01f, 0, 0});
    Frames();
    EXPECT_EQ(renderer->mesh->Data().VertexCount(), 33 * 4);
    EXPECT_NEAR(renderer->WorldBounds().Min().x, 0.18f, 1e-4f);
    Seconds(0.15f);
    EXPECT_TRUE(renderer->Enabled());
    Singleton<Display>().targetFrameRate = 60;
    Frames();
    EXPECT_FALSE(renderer->Enabled());

    // A segment 3 units long is refused, so the ribbon stays hidden.
    trail->AddPosition({}, {3, 0, 0});
    Frames();
    EXPECT_FALSE(renderer->Enabled());
    // Segments without length, added in each of thirty frames, leave a ribbon of 8 vertices, as
    // many as one segment makes.
    for (int frame = 0; frame < 30; ++frame, Frames()) trail->AddPosition({1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(renderer->Enabled() && renderer->mesh->Data().VertexCount() == 8);
}

}
