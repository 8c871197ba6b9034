/*
 * Draws small scenes with the real renderer and judges them by the pixels read back and by the
 * counts of draws and triangles. The RenderTest fixture starts an application, a camera on a 64 x
 * 64 screen and a shared quad; its helpers add quads and look up the pixel where a world point
 * lands. Tests change the scene, take a picture and then read the statistics, so the order of
 * these steps matters: the counts belong to the latest drawing. Where caches, uploads or worker
 * threads are concerned, frames are run by hand at a fixed frame time, and the expected counts
 * depend on how many have passed.
 */
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/private/Gpu.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include <set>

using namespace Corvane::Engine;

namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

// Compares colours by their distance as vectors, so one channel alone may be off by 7 steps of 255
// (0.027) but not by 8 (0.031). Returning a result and not a bool lets a failure print the colour
// that was found.
testing::AssertionResult Shows(Color32 pixel, Color wanted) {
    if (Distance(pixel.ToColor().ToVector(), wanted.ToVector()) < 0.03f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("it shows {}", pixel.ToColor().ToVector());
}

/// A camera that sees x and y from -2 to 2 on 64 x 64 pixels.
struct RenderTest : testing::Test {
    // Declared first, so the application exists before the camera and mesh are made and is
    // destroyed after the references to them. Its fixed frame time makes 50 runs of RunFrame count
    // as one second, whatever the machine's speed.
    Application application{{.fixedFrameTime = 0.02f}};
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<Mesh> quad = MakeAsset<Mesh>(MeshData::Quad());

    // Four units fill 64 pixels, so a unit is 16 pixels and the world's origin falls on pixel (32,
    // 32). The point (1, -1) is then at (48, 16). The camera stands at z = -5 and looks along
    // positive z, so a smaller z is nearer to it.
    RenderTest() {
        Screen::SetSize({64, 64});
        camera->Owner()->SetPosition({0, 0, -5});
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->background = Color::Black;
    }

    // Makes an unlit material, whose pixels show the given colour whatever lights there are. Each
    // call returns a new material; a test that wants quads to share one has to pass the same
    // reference to each.
    static Ref<Material> Flat(Color color, BlendMode blend = BlendMode::Opaque) {
        const Ref<Material> material = MakeAsset<Material>();
        material->lit = false;
        material->blend = blend;
        material->SetColor("_BaseColor", color);
        return material;
    }

    // All the quads share one mesh until a test gives a renderer another, so editing that mesh
    // changes every quad that still uses it. The shadow tests pass a null material and compare
    // brightness between points, not exact colours.
    Ref<MeshRenderer> AddQuad(Vector3 position, Ref<Material> material, float scale = 1) {
        const auto renderer = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        renderer->Owner()->SetPosition(position);
        renderer->Owner()->SetLocalScale(Vector3(scale));
        renderer->mesh = quad;
        renderer->materials = {material};
        return renderer;
    }

    // Takes a fresh picture on each call, so it shows changes made just before, and the statistics
    // read afterwards describe that picture. Two calls in one comparison are two pictures. The
    // point has to lie in view, as its screen position is used as a pixel index.
    Color32 PixelAt(Vector3 point) const {
        const Vector2Int pixel = Vector2(camera->WorldToScreenPoint(point));
        return Graphics::Screenshot().At(pixel.x, pixel.y);
    }
};

/// A linked program keeps nothing of the stages that it was linked from: the driver would hold their compiled code for
/// as long as the program lasts, which is as long as its shader.
TEST_F(RenderTest, AProgramKeepsNoStagesOnceLinked) {
    const auto shader =
        MakeAsset<Shader>("s.color.rgb *= 0.5 + 0.5 * Noise(s.localPosition * 3.0);", "v.position.y += 0.01;");
    const auto material = MakeAsset<Material>();
    material->shader = shader;
    AddQuad({0, 0, 0}, material);
    const Light* light = SceneObject::Create("Light")->AddComponent<Light>().Get();
    light->Owner()->SetEuler({40, 30, 0});
    // Reading a pixel forces a draw, and with it the compiling and linking of the programs
    // examined below.
    EXPECT_NE(PixelAt({0, 0, 0}), Color32(0, 0, 0, 255)) << "the quad is drawn";
    int programs = 0;
    // OpenGL offers no list of its programs, so the names are tried one by one; glIsProgram turns
    // down names that are unused or belong to other kinds of object. The count checked at the end
    // proves that the loop met at least one program.
    for (GLuint name = 1; name < 4096; ++name) {
        if (!glIsProgram(name)) continue;
        ++programs;
        // Starting from -1 keeps a query that writes nothing from passing as a count of 0.
        GLint stages = -1;
        glGetProgramiv(name, GL_ATTACHED_SHADERS, &stages);
        EXPECT_EQ(stages, 0) << "program " << name;
    }
    EXPECT_GT(programs, 0);
}

TEST_F(RenderTest, ScreenPointsAgreeWithRaysAndWithThePicture) {
    AddQuad({1, 0.8f, 0}, Flat(Red));
    camera->Owner()->SetEuler({5, 8, 20});
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vector3 point{1, 0.8f, 0}, onScreen = camera->WorldToScreenPoint(point);
        EXPECT_LT(Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-4f);
        const Ray ray = camera->ScreenPointToRay(onScreen);
        // The distance is measured from the ray's own origin, so the check holds wherever a
        // projection lets its rays begin.
        EXPECT_LT(Distance(ray.PointAt(Distance(ray.origin, point)), point), 1e-4f);
        EXPECT_TRUE(Shows(PixelAt(point), Red));
        // The same point mirrored in y shows the background. A picture read upside down would fail
        // here.
        EXPECT_TRUE(Shows(PixelAt({1, -0.8f, 0}), Color::Black));
    }
}

// Of the five quads, one lies at x = 9 beyond the view's edge at 2, one is disabled and one is on
// a layer that the camera leaves out. The two that remain share mesh and material and differ in
// colour alone, so they make one draw of 2 x 2 = 4 triangles.
TEST_F(RenderTest, CopiesShareADrawAndHiddenThingsGetNone) {
    const Ref<Material> material = Flat(Color::White);
    AddQuad({-1, 0, 0}, material)->color = Red;
    AddQuad({0, 0, 0}, material)->color = Green;
    AddQuad({9, 0, 0}, material);
    AddQuad({0, 1, 0}, material)->SetEnabled(false);
    AddQuad({0, -1, 0}, material)->Owner()->SetLayer(7);
    camera->cullingMask = ~LayerMask::Of(7);
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), Red));
    EXPECT_TRUE(Shows(PixelAt({0, 0, 0}), Green));
    EXPECT_EQ(Graphics::Statistics().draws, 1);
    EXPECT_EQ(Graphics::Statistics().triangles, 4);

    // A negative scale on one axis reverses the winding of the triangles on screen, so culling has
    // to allow for it or the quad's front would be taken for its back.
    AddQuad({1, 0, 0}, material)->Owner()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Color::White)) << "a mirrored copy was culled";
}

// The near quad is added first, so drawing in order of creation would give the wrong mix. From the
// back, blue over black gives (0, 0, 0.5), and red over that gives (0.5, 0, 0.25).
TEST_F(RenderTest, TransparentThingsBlendFromFarToNearAndKeepTheirAlpha) {
    AddQuad({0, 0, -1}, Flat(Red.WithAlpha(0.5f), BlendMode::Alpha));
    AddQuad({0, 0, 1}, Flat(Blue.WithAlpha(0.5f), BlendMode::Alpha));
    EXPECT_TRUE(Shows(PixelAt({}), {0.5f, 0, 0.25f}));
    camera->background = Color::Clear;
    // Over a clear background the two halves cover 1 - 0.5 x 0.5 = 0.75. The captured colour is
    // divided by that alpha: 0.5 / 0.75 = 0.667 and 0.25 / 0.75 = 0.333.
    EXPECT_TRUE(Shows(camera->Capture({32, 32}).At(16, 16), {0.667f, 0, 0.333f, 0.75f}));
}

// Sets the same value at one level after another, from the weakest to the strongest, and expects
// each new one to win. The second quad shares the first material and shows that changes to the
// first quad's own copy do not reach it.
TEST_F(RenderTest, ValuesComeFromTheRendererThenTheMaterialThenTheGlobalsThenTheShader) {
    const Ref<Material> material = Flat(Color::White);
    material->shader = MakeAsset<Shader>("s.color = _Paint;\n#ifdef _FLIP\ns.color = 1.0 - s.color;\n#endif");
    material->shader->colors["_Paint"] = Red;
    material->shader->keywords = {"_FLIP"};
    const auto first = AddQuad({-1, 0, 0}, material), second = AddQuad({1, 0, 0}, material);
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), Red));
    ShaderGlobals().SetColor("_Paint", Green);
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), Green));
    // OwnMaterial gives this renderer a copy of its own, so from here on the two quads no longer
    // share their values.
    first->OwnMaterial()->SetColor("_Paint", Blue);
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), Blue));
    first->properties.SetColor("_Paint", Red);
    first->OwnMaterial()->SetKeyword("_FLIP", true);
    // The renderer's red now beats the material's blue, and the keyword turns it round: 1 - (1, 0,
    // 0) = (0, 1, 1). The material itself still holds blue, as the next check shows.
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), {0, 1, 1}));
    EXPECT_EQ(first->SharedMaterial()->GetColor("_Paint"), Blue);
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Green));
}

// Light turned 45 degrees about y moves one unit in x for each unit in z, so the caster at (-1, 1,
// 0) shades the wall, at z = 1, around (0, 1). Shade is judged against a wall point at x = 1.5 on
// the same row, by a margin of 20 steps of green.
TEST_F(RenderTest, AShadowFollowsItsCasterWhetherItRestsOrMoves) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    AddQuad({0, 0, 1}, nullptr, 6);
    const auto caster = AddQuad({-1, 1, 0}, nullptr, 0.7f);
    const auto shaded = [&](float y) { return PixelAt({0, y, 1}).g < PixelAt({1.5f, y, 1}).g - 20; };
    EXPECT_TRUE(shaded(1) && !shaded(-1));
    // Several pictures have been taken by now with nothing moving, so the latest one could use the
    // shadow map as it was.
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 0) << "a still scene was drawn into the shadow map again";
    caster->Owner()->SetPosition({-1, -1, 0});
    // Twelve rounds carry the caster from having just moved to standing still, and its shadow must
    // hold through that change as well.
    for (int picture = 0; picture < 12; ++picture) ASSERT_TRUE(shaded(-1) && !shaded(1));
    caster->SetEnabled(false);
    EXPECT_FALSE(shaded(-1));
}

// One caster stays while another crosses the wall in steps of half a unit, so that the shadow map
// can be renewed in part. A wrong part shows either as a shadow left behind or as the still
// caster's shadow wiped out.
TEST_F(RenderTest, AMovingCasterRenewsOnlyItsPartOfTheShadowAndLeavesNoTrail) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    AddQuad({0, 0, 1}, nullptr, 6);
    AddQuad({0.5f, 1, 0}, nullptr, 0.5f);
    const auto moving = AddQuad({-2, -1, 0}, nullptr, 0.5f);
    // A caster at (x, y) shades the wall at (x + 1, y).
    const auto shaded = [&](float x, float y) { return PixelAt({x + 1, y, 1}).g < PixelAt({-1.5f, 0, 1}).g - 20; };
    ASSERT_TRUE(shaded(0.5f, 1) && shaded(-2, -1));
    // Steps of 0.5 are exact in floating point, so the loop does reach 0.5. The caster is also 0.5
    // wide, so the place it has just left lies right beside its new shadow and would show a trail.
    for (float x = -1.5f; x <= 0.5f; x += 0.5f) {
        moving->Owner()->SetPosition({x, -1, 0});
        ASSERT_TRUE(shaded(x, -1)) << x;
        EXPECT_FALSE(shaded(x - 0.5f, -1)) << "a trail behind " << x;
        EXPECT_TRUE(shaded(0.5f, 1)) << "the still caster's shadow was lost at " << x;
    }
    // A long jump leaves the old and the new place far apart. Both have to be renewed, and the
    // still caster's shadow, now on the same row, must survive.
    moving->Owner()->SetPosition({-2, 1, 0});
    EXPECT_TRUE(shaded(-2, 1) && !shaded(0.5f, -1) && shaded(0.5f, 1));
}

TEST_F(RenderTest, ACasterWhoseShadowFallsOutOfViewIsLeftOutOfTheMapUntilItComesIntoView) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    // The wall casts too, so the light's square box spans all of the view, and the caster beside it fits in its
    // corner.
    AddQuad({0, 0, 1}, nullptr, 10);
    AddQuad({-1, 1, 0}, nullptr, 0.7f);
    AddQuad({2.3f, 0, 0.5f}, nullptr, 0.2f);
    // A caster at (x, y, z) shades the wall at (x + 1 - z, y).
    const auto shaded = [&](const Image& picture, Vector2 at, Vector2 lit) {
        const auto green = [&](Vector2 point) {
            const Vector2Int pixel = Vector2(camera->WorldToScreenPoint({point, 1}));
            return picture.At(pixel.x, pixel.y).g;
        };
        return green(at) < green(lit) - 20;
    };
    const Image first = Graphics::Screenshot();
    // The wall and the caster at (-1, 1) make four triangles. The small caster shades the wall
    // around x = 2.3 + 1 - 0.5 = 2.8, past the view's edge at 2, so it adds none.
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 4) << "the caster whose shadow falls beside the view was drawn";
    EXPECT_TRUE(shaded(first, {0, 1}, {-1, -1}));
    // Now its shadow is in view, and the map holds it.
    camera->Owner()->SetPosition({2.5f, 0, -5});
    const Image moved = Graphics::Screenshot();
    EXPECT_TRUE(shaded(moved, {2.8f, 0}, {2.8f, -1}));
    // The point used as the lit one above is checked against another here, to make sure that it
    // was not in shade itself.
    EXPECT_FALSE(shaded(moved, {2.8f, -1}, {1.5f, -1}));
}

// The ground reaches far into the distance, where a perspective view is wide. A box round the
// whole view would therefore take in the caster at the side, although its shadow falls where the
// view is still narrow.
TEST_F(RenderTest, ACasterBesideTheViewNearTheCameraIsLeftOutOfTheMapThoughTheGroundIsSeenFarBeyondIt) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({60, 0, 0});
    camera->orthographic = false;
    camera->Owner()->SetPosition({0, 1, -5});
    const auto ground = AddQuad({0, 0, 10}, nullptr, 40);
    ground->Owner()->SetEuler({90, 0, 0});
    // With the ground casting nothing, the count of 2 below can be the middle quad alone.
    ground->castShadows = ShadowCasting::Off;
    AddQuad({0, 0.3f, 0}, nullptr, 0.3f);
    // Three to the side, where the view is less than one and a half wide: only far away is it so wide.
    AddQuad({3, 0.3f, -2.5f}, nullptr, 0.3f);
    (void)Graphics::Screenshot();
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 2);
}

TEST_F(RenderTest, TheCastersOfAnotherSceneRestFromItsFirstPictureWhileThingsThatMoveKeepMoving) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    AddQuad({0, 0, 1}, nullptr, 6)->castShadows = ShadowCasting::Off;
    const std::vector<Ref<MeshRenderer>> before{AddQuad({-1, 1, 0}, nullptr, 0.5f),
                                                AddQuad({-1, -1, 0}, nullptr, 0.5f)};
    // A caster at (x, y) shades the wall at (x + 1, y). Each picture is taken once, with what drawing it cost.
    int drawn = 0;
    // The picture is taken at once, and the function returned keeps its own copy of it. Several
    // points can then be checked at no further drawing cost, and `drawn` still holds the cost of
    // that one picture.
    const auto picture = [&] {
        const Image image = Graphics::Screenshot();
        drawn = Graphics::Statistics().shadowTriangles;
        return [this, image](float x, float y) {
            const auto green = [&](Vector3 point) {
                const Vector2Int pixel = Vector2(camera->WorldToScreenPoint(point));
                return image.At(pixel.x, pixel.y).g;
            };
            return green({x + 1, y, 1}) < green({-1.5f, 0, 1}) - 20;
        };
    };
    // Repeated pictures of an unchanged scene let the first casters come to rest before they are
    // swapped for others.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(picture()(-1, 1));
    for (const auto& renderer : before) renderer->SetEnabled(false);
    AddQuad({0.5f, 1, 0}, nullptr, 0.5f);
    const auto moving = AddQuad({0.5f, -1, 0}, nullptr, 0.5f);
    const auto first = picture();
    EXPECT_TRUE(first(0.5f, 1) && first(0.5f, -1) && !first(-1, 1));
    // Once it has left the resting map, only what moves is drawn again: the still one that came with it rests already.
    moving->Owner()->SetPosition({0.4f, -1, 0});
    // This first move takes the caster out of the resting map, which may cost more than the caster
    // itself, so the count is not checked until the loop.
    ASSERT_TRUE(picture()(0.4f, -1));
    for (float x = 0.2f; x > -0.6f; x -= 0.2f) {
        moving->Owner()->SetPosition({x, -1, 0});
        const auto shaded = picture();
        // The caster reaches 0.25 to either side, so 0.35 behind its centre is clear of its
        // present shadow but was covered one step of 0.2 earlier. A shadow left over from the last
        // picture would be seen there.
        ASSERT_TRUE(shaded(x, -1) && shaded(0.5f, 1) && !shaded(x + 0.35f, -1)) << x;
        EXPECT_EQ(drawn, 2) << "at " << x;
    }
}

// Follows one caster out of the resting map, back into it and then watches another leave. The
// triangles drawn for shadows tell which of these happened: two for a single quad, more when the
// map of resting casters is made again.
TEST_F(RenderTest, ACasterThatComesToRestJoinsTheRestingMapAloneAndOneThatLeavesItRedrawsIt) {
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    AddQuad({0, 0, 1}, nullptr, 6)->castShadows = ShadowCasting::Off;
    // The two that rest span the light's box, so that the one put down between them leaves it as it was fitted.
    const auto still = AddQuad({-1, 1, 0}, nullptr, 0.5f);
    AddQuad({0.5f, 1, 0}, nullptr, 0.5f);
    const auto placed = AddQuad({-2, -1, 0}, nullptr, 0.5f);
    // Each picture is taken once, with what drawing its shadows cost. A caster at (x, y) shades the wall at (x + 1, y).
    int drawn = 0;
    const auto picture = [&] {
        const Image image = Graphics::Screenshot();
        drawn = Graphics::Statistics().shadowTriangles;
        return [this, image](float x, float y) {
            const auto green = [&](Vector3 point) {
                const Vector2Int pixel = Vector2(camera->WorldToScreenPoint(point));
                return image.At(pixel.x, pixel.y).g;
            };
            return green({x + 1, y, 1}) < green({-1.5f, 0, 1}) - 20;
        };
    };
    ASSERT_TRUE(picture()(-1, 1));
    // Picked up, it leaves the resting map, which is drawn again without it.
    placed->Owner()->SetPosition({-0.5f, -1, 0});
    ASSERT_TRUE(picture()(-0.5f, -1));
    // Four triangles draw the two resting quads into their map again, and two draw the one that
    // moved.
    EXPECT_EQ(drawn, 6);
    // Put down, it is drawn as one that moves until it rests, and then into the resting map by itself.
    int most = 0;
    for (int i = 0; i < 40; ++i) {
        const auto shaded = picture();
        ASSERT_TRUE(shaded(-0.5f, -1) && shaded(-1, 1) && shaded(0.5f, 1) && !shaded(-2, -1)) << i;
        // Keeping the highest count shows that no picture in between redrew the resting map, which
        // would have cost more than two; the last count shows that the drawing ended.
        most = std::max(most, drawn);
    }
    EXPECT_EQ(most, 2) << "the caster that rested already was drawn again";
    EXPECT_EQ(drawn, 0) << "the caster that was put down never came to rest";
    still->SetEnabled(false);
    const auto left = picture();
    EXPECT_TRUE(!left(-1, 1) && left(0.5f, 1) && left(-0.5f, -1)) << "the map kept the caster that left it";
    // The two casters left, of two triangles each, are drawn into the resting map again.
    EXPECT_EQ(drawn, 4);
}

// The caster's right edge is at x = 0, pixel 32, and stands two units before the wall. Light at 30
// degrees carries its shadow 2 x 0.577 = 1.15 units further, to about pixel 50, so the row read
// from 34 on begins in shade and ends in light.
TEST_F(RenderTest, AShadowsEdgeFadesEvenly) {
    const auto light = SceneObject::Create("Light")->AddComponent<Light>();
    light->Owner()->SetEuler({0, 30, 0});
    light->shadowSoftness = 0.6f;
    AddQuad({0, 0, 1}, nullptr, 6);
    AddQuad({-2, 0, -1}, nullptr, 4);
    // The wall beside the caster, across the edge of its shadow.
    const Image picture = Graphics::Screenshot();
    std::vector<int> across;
    for (int x = 34; x < 64; ++x) across.push_back(picture.At(x, 32).g);
    std::set<int> between;
    for (size_t x = 1; x < across.size(); ++x) {
        // Brightness may dip by one step for rounding but must otherwise rise towards the light,
        // which rules out bands and speckles.
        EXPECT_LE(across[x - 1], across[x] + 1) << "at " << x << " of " << fmt::format("{}", fmt::join(across, " "));
        // Collects the distinct levels that lie clear of both ends. A hard edge would leave few or
        // none; a fade has to give at least four.
        if (across[x] > across.front() + 3 && across[x] < across.back() - 3) between.insert(across[x]);
    }
    EXPECT_GE(between.size(), 4u) << fmt::format("{}", fmt::join(across, " "));
}

TEST_F(RenderTest, ASlopingEdgeIsSmoothedAlongItWhileFlatPartsAndAStraightEdgeKeepTheirPixels) {
    // A white square turned a little, over black, beside an upright one.
    AddQuad({-0.9f, 0, 0}, Flat(Color::White), 1.6f)->Owner()->SetEuler({0, 0, 12});
    AddQuad({1.2f, 0, 0}, Flat(Color::White), 1.2f);
    const Image picture = Graphics::Screenshot();
    // Counts as grey what is clearly neither black nor white, so small rounding differences at
    // either end do not matter.
    const auto grey = [](Color32 pixel) { return pixel.r > 24 && pixel.r < 231; };
    int greys = 0;
    // A side 1.6 units long is about 25 pixels, and a turn of 12 degrees hardly shortens its
    // height. Two such sides cross about 50 rows in all, which leaves room above the 40 asked for.
    for (int y = 12; y < 52; ++y) {
        for (int x = 0; x < 32; ++x) greys += grey(picture.At(x, y));
    }
    // Each row crosses the turned square's two upright edges, and their steps are blended.
    EXPECT_GE(greys, 40);
    EXPECT_TRUE(Shows(PixelAt({-0.9f, 0, 0}), Color::White));
    EXPECT_TRUE(Shows(PixelAt({-1.95f, 1.7f, 0}), Color::Black));
    // The upright square's edges follow the pixels' own, and stay sharp away from its corners.
    int blurred = 0;
    for (int y = 26; y < 38; ++y) {
        // Column 34 starts just past the turned square's rightmost corner, near column 33. Rows 26
        // to 37 keep clear of the upright square's own corners, at about rows 22 and 42.
        for (int x = 34; x < 64; ++x) blurred += grey(picture.At(x, y));
    }
    EXPECT_EQ(blurred, 0);
}

// Contact darkening has to be put on after the solid surfaces and before the see-through ones. If
// it came last, it would blacken the veil too; if it were left out, the crease beneath would stay
// white.
TEST_F(RenderTest, ContactsDarkenACreaseBeneathWhatIsSeeThrough) {
    SceneObject::Create("Light")->AddComponent<Light>()->contactStrength = 12;
    ShaderGlobals().SetColor("Environment_AOColor", Color::Black);
    // A valley along x, at y = 0.
    for (const float turn : {45.0f, -45.0f}) {
        const auto side = AddQuad({}, Flat(Color::White), 6)->Owner();
        side->SetEuler({turn, 0, 0});
        // Moving each sheet by half its size of 6 along its own turned y axis brings one of its
        // edges to the origin. The two meet there in a crease, and both run from it towards the
        // camera.
        side->SetPosition(side->Rotation() * Vector3(0, turn > 0 ? -3 : 3, 0));
    }
    const Vector3 crease{1, 0.05f, 1}, coveredCrease{-1, 0.05f, 1};
    EXPECT_TRUE(Shows(PixelAt({1, 0.5f, 1}), Color::White));
    EXPECT_TRUE(Shows(PixelAt(crease), Color::Black));

    AddQuad({-1, 0, -2}, Flat(Red.WithAlpha(0.5f), BlendMode::Alpha));
    // The crease is black, so half-transparent red over it gives (0.5, 0, 0). Away from the crease
    // the same red lies over white and gives (1, 0.5, 0.5).
    EXPECT_TRUE(Shows(PixelAt(coveredCrease), {0.5f, 0, 0}));
    EXPECT_TRUE(Shows(PixelAt({-1, 0.4f, 1}), {1, 0.5f, 0.5f}));
    EXPECT_TRUE(Shows(PixelAt(crease), Color::Black));

    // A veil over the whole picture: the contacts beneath it are laid on once, and nowhere twice.
    AddQuad({0, 0, -3}, Flat(Red.WithAlpha(0.5f), BlendMode::Alpha), 8);
    EXPECT_TRUE(Shows(PixelAt(crease), {0.5f, 0, 0}));
    EXPECT_TRUE(Shows(PixelAt({1, 0.5f, 1}), {1, 0.5f, 0.5f}));
}

// RenderBand spreads one picture over several calls, made in rising order from 0 to the count less
// one. The target must keep its former picture until the last call and then match what Render
// draws in one go.
TEST_F(RenderTest, APictureDrawnInBandsIsTheWholePictureAndArrivesWithItsLast) {
    const auto light = SceneObject::Create("Light")->AddComponent<Light>();
    light->Owner()->SetEuler({10, 40, 0});
    light->contactStrength = 12;
    ShaderGlobals().SetColor("Environment_AOColor", Color::Black);
    AddQuad({0, 0, 1}, Flat(Color::White), 6);
    AddQuad({0, 0, 1}, nullptr, 6)->Owner()->SetEuler({0, 60, 0});
    // A shader that may cut holes makes its caster count as moving, so the shadow map would be drawn again each frame.
    const auto cutting = MakeAsset<Shader>();
    cutting->surface = "if (s.custom.x < -1.0) discard;";
    const auto holed = MakeAsset<Material>();
    holed->shader = cutting;
    const auto tall = AddQuad({-1, 0, 0}, holed, 0.6f);
    // Stretched to 3.5 units, the caster spans nearly the whole height, so bands that disagreed
    // about where it or its shadow stands would show a break.
    tall->Owner()->SetLocalScale({0.6f, 3.5f, 1});
    AddQuad({1, -1.2f, -0.5f}, Flat(Red.WithAlpha(0.5f), BlendMode::Alpha), 1.5f);
    AddQuad({1.5f, 1.7f, -0.5f}, Flat(Blue), 0.3f);
    camera->targetTexture = MakeAsset<RenderTexture>(Vector2Int(48, 64));
    // Counts the pixels that differ by more than 0.02, so rounding between the two ways of drawing
    // is not taken for a difference.
    const auto differing = [](const Image& a, const Image& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x)
                count += Distance(a.At(x, y).ToColor().ToVector(), b.At(x, y).ToColor().ToVector()) > 0.02f;
        }
        return count;
    };
    for (const int bands : {2, 3, 4, 7}) {
        tall->Owner()->SetPosition({-1, 0, 0});
        camera->Render();
        const Image before = camera->targetTexture->ToImage();
        tall->Owner()->SetPosition({0.5f, 0, 0});
        for (int band = 0; band < bands - 1; ++band) camera->RenderBand(band, bands);
        EXPECT_EQ(differing(camera->targetTexture->ToImage(), before), 0) << "an unfinished picture was shown";
        camera->RenderBand(bands - 1, bands);
        const Image banded = camera->targetTexture->ToImage();
        camera->Render();
        const Image whole = camera->targetTexture->ToImage();
        // Makes sure that the move alters the picture; otherwise the checks for an unfinished and
        // a finished picture would pass without proving anything.
        EXPECT_GT(differing(whole, before), 20) << "the change does not show";
        EXPECT_EQ(differing(banded, whole), 0) << "in " << bands << " bands";
    }
    // The first call draws the shadows alone, which cost as much as a band.
    Graphics::Statistics() = {};
    camera->RenderBand(0, 7);
    EXPECT_EQ(Graphics::Statistics().triangles, 0);
    EXPECT_GT(Graphics::Statistics().shadowTriangles, 0);
    // A band draws only what reaches its rows: the bottom one, not the square at the top, and no shadows.
    Graphics::Statistics() = {};
    camera->RenderBand(1, 7);
    // The two walls and the tall caster, two triangles each, reach the bottom rows. The
    // see-through square reaches them as well but is left for the last call.
    EXPECT_EQ(Graphics::Statistics().triangles, 6);
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 0);
    // The one before finds where things touch all over the picture, and draws nothing.
    Graphics::Statistics() = {};
    camera->RenderBand(5, 7);
    EXPECT_EQ(Graphics::Statistics().triangles, 0);
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 0);
    // The last only finishes: of what is drawn, only the see-through square is left, and the shadows of the first band
    // are kept even though a caster counts as moving.
    Graphics::Statistics() = {};
    camera->RenderBand(6, 7);
    EXPECT_EQ(Graphics::Statistics().triangles, 2);
    EXPECT_EQ(Graphics::Statistics().shadowTriangles, 0);
    // Bands count from 0, so 3 is already past the end of three.
    EXPECT_THROW(camera->RenderBand(3, 3), ArgumentError);
}

TEST_F(RenderTest, AnOverlayDrawsInOrderWithinItsClipAndOwnsItsModels) {
    const auto model = AddQuad({1, 1, 0}, Flat(Green));
    // Takes the model out of the camera's ordinary drawing, so the black pixel checked next turns
    // green later through the overlay alone.
    Renderer::ExcludeBelow(model->Owner());
    EXPECT_TRUE(Shows(PixelAt({1, 1, 0}), Color::Black));

    const Ref<Material> material = Flat(Red, BlendMode::Premultiplied);
    material->depthTest = false;
    // The function holds references to this test's local variables, so the camera must not draw
    // again once they are gone.
    camera->onOverlay.Subscribe({Unowned, [&](DrawContext& context) {
                                     // Pixels 32 to 63 are the right half. The triangle is large
                                     // enough to cover the whole view, so the black pixel on the
                                     // left is owed to the clip. The model is drawn after the
                                     // triangle and therefore lies over it.
                                     context.SetClip(Rect{32, 0, 32, 64});
                                     context.DrawTriangles(
                                         std::array<BatchVertex, 3>{{{{-9, -9, -1}}, {{0, 9, -1}}, {{9, -9, -1}}}},
                                         std::array{0u, 1u, 2u}, *material);
                                     context.DrawRenderers(std::array<Ref<Renderer>, 1>{model});
                                 }});
    EXPECT_TRUE(Shows(PixelAt({-1, -1, 0}), Color::Black));
    EXPECT_TRUE(Shows(PixelAt({1, -1, 0}), Red));
    EXPECT_TRUE(Shows(PixelAt({1, 1, 0}), Green));
}

TEST_F(RenderTest, BlitsAndUnwrappedDrawsKeepExactValues) {
    const auto source = MakeAsset<Texture>(Vector2Int(2, 2));
    const auto copy = MakeAsset<RenderTexture>(Vector2Int(2, 2));
    Graphics::Blit(source, *copy);
    // An alpha of 0 with colours that are not 0 shows that the copy neither blends nor multiplies.
    // Writing after the first blit also tests that an edit reaches the graphics card.
    source->EditRows<Color32>(1, 1)[0] = {10, 20, 30, 0};
    Graphics::Blit(source, *copy);
    EXPECT_EQ(copy->ToImage(), source->ToImage());

    const Ref<Material> unwrap = Flat(Color::White, BlendMode::Replace);
    // The vertex part places each corner by its texture coordinates, from 0..1 to -1..1, so the
    // mesh fills the target wherever it stands in the world. The surface part then writes the
    // world position and the pass number as if they were a colour.
    unwrap->shader = MakeAsset<Shader>("s.color = vec4(s.position, PASS);", "v.clip = vec4(v.uv * 2.0 - 1.0, 0, 1);");
    const auto positions = MakeAsset<RenderTexture>(Vector2Int(2, 2), TextureFormat::RgbaFloat);
    Graphics::DrawRenderer(*AddQuad({-40, 7, 3}, nullptr), *positions, *unwrap, 2);
    // Entry 1 is the bottom right pixel, centred at texture coordinates (0.75, 0.25). On a unit
    // quad around (-40, 7, 3) that is (-39.75, 6.75, 3), with pass 2 in the fourth place. A float
    // target is needed for values outside 0 to 1.
    EXPECT_LT(Distance(positions->ReadFloats()[1], Vector4(-39.75f, 6.75f, 3, 2)), 1e-3f);
}

/// A frame's profile counts a picture as uploaded only where its pixels go to the graphics card, not at every draw that
/// reads it, so that a slow frame's account names the uploads that it really made.
TEST_F(RenderTest, AProfileCountsAPicturesUploadOnlyWhenItsPixelsGo) {
    const auto source = MakeAsset<Texture>(Vector2Int(2, 2));
    const auto copy = MakeAsset<RenderTexture>(Vector2Int(2, 2));
    // Adds up the entries of that name in the frame under way. BeginFrame starts the count afresh,
    // which is why it is called again before the second part.
    const auto uploads = [] {
        int count = 0;
        for (const FrameProfile::Entry& entry : FrameProfile::Current())
            count += entry.name == std::string_view("texture upload") ? entry.count : 0;
        return count;
    };
    FrameProfile::SetEnabled(true);
    FrameProfile::BeginFrame();
    for (int i = 0; i < 3; ++i) Graphics::Blit(source, *copy);
    EXPECT_EQ(uploads(), 1) << "the first draw uploads it";

    FrameProfile::BeginFrame();
    Graphics::Blit(source, *copy);
    EXPECT_EQ(uploads(), 0) << "it is there already";
    source->EditRows<Color32>(1, 1)[0] = {10, 20, 30, 255};
    Graphics::Blit(source, *copy);
    Graphics::Blit(source, *copy);
    EXPECT_EQ(uploads(), 1) << "the edited row goes once";
    // The profile is switched on for the whole program and not for this test's objects, so it is
    // switched off again here.
    FrameProfile::SetEnabled(false);
    EXPECT_EQ(copy->ToImage(), source->ToImage());
}

// Tries each pairing of 256 alphas with 256 channel values in one picture: columns stand for
// alpha, rows for the channel. Source and target are the same size, so each pixel is copied one to
// one.
TEST_F(RenderTest, APremultipliedPictureIsReadBackWithItsColoursDividedOut) {
    Image every(256, 256);
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int channel = 0; channel < 256; ++channel)
            every.At(alpha, channel) = {uint8_t(channel), uint8_t(channel / 2), uint8_t(255 - channel), uint8_t(alpha)};
    }
    const auto source = MakeAsset<Texture>(every);
    source->premultiplied = true;
    const auto copy = MakeAsset<RenderTexture>(Vector2Int(256, 256));
    Graphics::Blit(source, *copy);
    const Image read = copy->ToImage();
    // Whole-number division rounds down: channel 100 at alpha 128 gives 25,500 / 128 = 199. A
    // channel above its alpha would pass 255 and is capped, as 200 at alpha 100 gives 510. Alpha 0
    // cannot be divided by, and its channel is kept.
    const auto divided = [](int channel, int alpha) {
        return alpha == 0 || alpha == 255 ? channel : std::min(channel * 255 / alpha, 255);
    };
    // Counting the mistakes gives one message at the end where checking each of 65,536 pixels
    // could give thousands.
    int wrong = 0;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int channel = 0; channel < 256; ++channel) {
            const Color32 pixel = read.At(alpha, channel), stored = every.At(alpha, channel);
            wrong += pixel.a != alpha || pixel.r != divided(stored.r, alpha) || pixel.g != divided(stored.g, alpha) ||
                     pixel.b != divided(stored.b, alpha);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, APhotographKeepsItsPixelsOnlyOnTheGraphicsCardOnceDrawnAndCanStillBeRead) {
    Image picture(4, 2);
    picture.At(3, 1) = {10, 20, 30, 255};
    const auto photograph = MakeAsset<Texture>(picture), made = MakeAsset<Texture>(picture);
    // Lets the texture drop its pixels from main memory once the graphics card has them. ToImage
    // must still return the same picture afterwards, though they are no longer held here; the
    // other texture goes through the same draw and keeps its own.
    photograph->LeavePixelsOnGpu();
    const auto copy = MakeAsset<RenderTexture>(Vector2Int(4, 2));
    for (const auto& texture : {photograph, made}) Graphics::Blit(texture, *copy);
    EXPECT_FALSE(photograph->HasPixelsHere());
    EXPECT_TRUE(made->HasPixelsHere()) << "one made at run time may be edited again";
    EXPECT_EQ(photograph->ToImage(), picture);
    EXPECT_EQ(copy->ToImage(), picture);
}

// A texture given back has to outlast 100 frames, two seconds at the fixed frame time, and be gone
// after 130, or 2.6 seconds. Taking it out in between starts the wait again.
TEST_F(RenderTest, ATemporaryTextureIsLentAgainUntilNobodyHasAskedForOneForAWhile) {
    const Ref<RenderTexture> first = RenderTexture::GetTemporary({8, 8});
    RenderTexture::ReleaseTemporary(first);
    for (int frame = 0; frame < 100; ++frame) application.RunFrame();
    const Ref<RenderTexture> again = RenderTexture::GetTemporary({8, 8});
    EXPECT_EQ(again, first);
    EXPECT_NE(RenderTexture::GetTemporary({8, 8}), first) << "it is lent to one at a time";
    RenderTexture::ReleaseTemporary(again);
    for (int frame = 0; frame < 130; ++frame) application.RunFrame();
    EXPECT_NE(RenderTexture::GetTemporary({8, 8}), first);
}

TEST_F(RenderTest, ABrokenMeshOrShaderIsLoggedOnceAndSparesTheRest) {
    int errors = 0;
    const LogListener listener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; },
                               LogListener::Console::Silence);
    // The shader's text does not compile, and such a surface shows magenta. The next quad gets a
    // copy of the mesh with an index of 1000 where there are four vertices; copying first keeps
    // the shared quad whole for the others.
    AddQuad({-1, 0, 0}, Flat(Red))->OwnMaterial()->shader = MakeAsset<Shader>("nonsense;");
    (AddQuad({0, 0, 0}, Flat(Red))->mesh = quad->Copy())->Edit().indices[0] = 1000;
    AddQuad({1, 0, 0}, Flat(Green));
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), {1, 0, 1}));
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Green));
    // Two pictures have been drawn and two things are broken, so each was reported once and not
    // once a picture.
    EXPECT_EQ(errors, 2);
}

// Programs are shared by shaders of the same text and counted for as long as one such shader
// lives. The test removes two of them in turn and watches the number of compiled programs after
// each.
TEST_F(RenderTest, AShadersProgramsGoWithTheLastShaderOfItsTextAndThePlainSurfacesStay) {
    const std::string text = "s.color = _Paint;";
    // The shader is moved into the material, so it has to be reached through the material from
    // then on. No reference stays behind here, and destroying the quad's object can let go of the
    // last one.
    const auto withShader = [&](Ref<Shader> shader) {
        const Ref<Material> material = Flat(Color::White);
        material->shader = std::move(shader);
        material->shader->colors["_Paint"] = Red;
        return material;
    };
    const auto plain = AddQuad({-1, 0, 0}, Flat(Green));
    const auto first = AddQuad({0, 0, 0}, withShader(MakeAsset<Shader>(text)));
    const auto second = AddQuad({1, 0, 0}, withShader(MakeAsset<Shader>(text)));
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Red));
    const size_t compiled = Graphics::CompiledPrograms();

    Destroy(first->Owner());
    // A frame is run before the count is read, to give the destruction time to take effect.
    application.RunFrame();
    EXPECT_EQ(Graphics::CompiledPrograms(), compiled) << "another shader of the same text still draws with them";
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Red));

    Destroy(second->Owner());
    application.RunFrame();
    EXPECT_LT(Graphics::CompiledPrograms(), compiled);
    EXPECT_TRUE(Shows(PixelAt({-1, 0, 0}), Green));
    const size_t plainOnly = Graphics::CompiledPrograms();
    EXPECT_GT(plainOnly, 0u);

    AddQuad({1, 0, 0}, withShader(MakeAsset<Shader>(text)));
    EXPECT_TRUE(Shows(PixelAt({1, 0, 0}), Red)) << "a shader of the same text, loaded again, is compiled again";
    // The number is back at its former value, so the same programs were made again and none was
    // left over from before.
    EXPECT_EQ(Graphics::CompiledPrograms(), compiled);
}

TEST_F(RenderTest, BlendShapesAndBonesBendAPrivateCopy) {
    MeshData& data = quad->Edit();
    data.blendShapes = {{"Rise", std::vector(4, Axis::Up)}};
    data.boneWeights.assign(4, {.weights = {1}});
    data.bindPoses = {Matrix4()};
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = quad;
    renderer->bones = {SceneObject::Create("Bone")};
    // A weight of 50 applies half the shape, which lifts the corners by one unit, so the bounds'
    // centre rises to 0.5. Moving the single bone by 2 then carries the already bent shape along,
    // and the shared mesh stays as it was.
    renderer->SetBlendShapeWeight(0, 50);
    EXPECT_EQ(renderer->WorldBounds().center, Vector3(0, 0.5f, 0));
    renderer->bones[0]->SetPosition({2, 0, 0});
    EXPECT_EQ(renderer->WorldBounds().center, Vector3(2, 0.5f, 0));
    EXPECT_EQ(quad->LocalBounds().center, Vector3());
}

/// A bumpy plate of many small triangles, one unit across.
MeshData BumpyPlate(int steps) {
    MeshData plate;
    for (int y = 0; y <= steps; ++y) {
        for (int x = 0; x <= steps; ++x) {
            const Vector2 at = Vector2(x, y) / float(steps) - 0.5f;
            plate.positions.emplace_back(at, -0.1f * std::cos(at.x * 80) * std::cos(at.y * 80));
            plate.normals.push_back(Axis::Back);
        }
    }
    for (int y = 0; y < steps; ++y) {
        for (int x = 0; x < steps; ++x) {
            // Vertices are stored row by row with one more than `steps` in each, so the vertex
            // above is steps + 1 further on.
            const uint32_t corner = y * (steps + 1) + x, above = corner + steps + 1;
            plate.indices.insert(plate.indices.end(), {corner, above, corner + 1, corner + 1, above, above + 1});
        }
    }
    return plate;
}

// Follows a mesh from its first drawing to its coarser copies, through a change and back. A worker
// makes the copies, and the fixed frame time lets the test state on which frame they may arrive.
TEST_F(RenderTest, AMeshSeenSmallIsDrawnWithFewerTrianglesUnlessItChanges) {
    const auto renderer = AddQuad({}, Flat(Red));
    renderer->mesh = MakeAsset<Mesh>(BumpyPlate(40));
    const auto triangles = [&](float viewed) {
        // The size is half the height seen. At 0.55 the unit plate fills about 58 of 64 pixels,
        // and at 8 it covers 4.
        camera->orthographicSize = viewed;
        Graphics::Screenshot();
        return Graphics::Statistics().triangles;
    };
    EXPECT_EQ(triangles(0.55f), 3200) << "seen large, it keeps every triangle";
    EXPECT_EQ(triangles(8), 3200) << "its coarser copies are not made in the frame that first draws it";
    const Image whole = Graphics::Screenshot();
    int frames = 0;
    // The limit of ten frames ends the loop even if the copies do not come, so that this shows as
    // a failed check and not as a test that hangs.
    while (frames < 10 && triangles(8) == 3200) {
        application.RunFrame();
        ++frames;
    }
    EXPECT_GT(frames, 1) << "a worker is given time for them";
    EXPECT_LT(frames, 10) << "they arrive";
    EXPECT_LT(triangles(8), 1600) << "seen a few pixels across, it needs far fewer";
    EXPECT_TRUE(Shows(PixelAt({}), Red));
    EXPECT_TRUE(Graphics::Screenshot() == whole) << "its outline strays less than a pixel";

    // Asking to edit counts as a change, even though nothing is written. The 3,200 triangles stay
    // for 42 frames after it, and the fewer appear at the 43rd.
    renderer->mesh->Edit();
    EXPECT_EQ(triangles(8), 3200) << "a mesh that changes is drawn as it is";
    for (int frame = 0; frame < 20; ++frame) application.RunFrame();
    EXPECT_EQ(triangles(8), 3200) << "it may yet change again";
    for (int frame = 0; frame < 20; ++frame) application.RunFrame();
    EXPECT_EQ(triangles(8), 3200) << "it has settled, and a worker is making its copies";
    application.RunFrame();
    application.RunFrame();
    EXPECT_EQ(triangles(8), 3200) << "a worker is given a few frames for them";
    application.RunFrame();
    EXPECT_LT(triangles(8), 1600) << "once it has stood still for a while, it is drawn as if it had never changed";
    EXPECT_TRUE(Shows(PixelAt({}), Red));

    renderer->mesh->Edit();
    EXPECT_EQ(triangles(8), 3200) << "each change is drawn as it is";
}

TEST_F(RenderTest, ATurnedMeshIsDrawnAsCoarselyAsOneThatIsNot) {
    const auto renderer = AddQuad({}, Flat(Red));
    renderer->mesh = MakeAsset<Mesh>(BumpyPlate(40));
    const auto triangles = [&](float viewed, float turn) {
        camera->orthographicSize = viewed;
        renderer->Owner()->SetEuler({0, 0, turn});
        Graphics::Screenshot();
        return Graphics::Statistics().triangles;
    };
    // The box round it grows as it turns, but its outline strays as far.
    for (const float viewed : {0.55f, 1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f})
        EXPECT_EQ(triangles(viewed, 45), triangles(viewed, 0)) << "seen " << viewed << " across";
}

// Blend shapes alone must not keep a mesh from being simplified; bending must. The same plate is
// therefore drawn by a plain renderer, which applies no shapes, and by a skinned one whose weight
// changes from frame to frame.
TEST_F(RenderTest, AShapeThatBendsIsDrawnCoarserOnceItHasStoodStill) {
    MeshData plate = BumpyPlate(40);
    plate.blendShapes = {{"Rise", std::vector(plate.positions.size(), Axis::Back * 0.01f)}};
    // A sculpted piece keeps its blend shapes, unapplied, under a plain renderer.
    const auto sculpted = AddQuad({-1, 0, 0}, Flat(Red), 0.5f);
    sculpted->mesh = MakeAsset<Mesh>(plate);
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->Owner()->SetPosition({1, 0, 0});
    skin->Owner()->SetLocalScale(Vector3(0.5f));
    skin->mesh = MakeAsset<Mesh>(plate);
    skin->materials = {Flat(Red)};
    camera->orthographicSize = 8;
    // Runs a frame before the picture, so one call is one frame of waiting and one drawing, and
    // the count is that of both plates together.
    const auto drawn = [&] {
        application.RunFrame();
        Graphics::Screenshot();
        return Graphics::Statistics().triangles;
    };
    EXPECT_EQ(drawn(), 2 * 3200) << "at first both are drawn as they are, as they may bend";
    for (int frame = 0; frame < 40; ++frame) {
        skin->SetBlendShapeWeight(0, float(frame));
        drawn();
    }
    // One frame after the last change the skin still counts as bending. Its 3,200 triangles plus
    // between 1 and 1,599 for the other plate give the limits below.
    const int whileBending = drawn();
    EXPECT_GE(whileBending, 3200 + 1) << "the skin that bends in every frame keeps every triangle";
    EXPECT_LT(whileBending, 3200 + 1600) << "the piece that stood still is drawn coarser";
    for (int frame = 0; frame < 40; ++frame) drawn();
    EXPECT_LT(drawn(), 2 * 1600) << "and so is the skin, once it has stopped bending";
}

TEST_F(RenderTest, MeshesThatSettleOnOneFrameGetTheirCoarserCopiesOverTheFramesThatFollow) {
    std::vector<Ref<MeshRenderer>> plates;
    for (int i = 0; i < 3; ++i) {
        plates.push_back(AddQuad({float(i) - 1, 0, 0}, Flat(Red), 0.5f));
        plates.back()->mesh = MakeAsset<Mesh>(BumpyPlate(40));
    }
    camera->orthographicSize = 24;
    Graphics::Screenshot();
    // All three are changed between the same two pictures, so they settle on the same frame and
    // their copies fall due together.
    for (const auto& plate : plates) plate->mesh->Edit();
    Graphics::Screenshot();
    for (int frame = 0; frame < 40; ++frame) application.RunFrame();
    std::vector<int> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        Graphics::Screenshot();
        // Entry i is the count after 40 + i frames. Up to entry 2 the three plates are drawn
        // whole, 9,600 triangles; from entry 3 on, each entry must be lower than the one before
        // it.
        drawn.push_back(Graphics::Statistics().triangles);
        application.RunFrame();
    }
    EXPECT_EQ(drawn[2], 3 * 3200) << "a worker is given a few frames for them";
    EXPECT_GT(drawn[2], drawn[3]) << "one mesh a frame";
    EXPECT_GT(drawn[3], drawn[4]);
    EXPECT_GT(drawn[4], drawn[5]);
    EXPECT_LT(drawn[5], 3 * 1600);
}

/// Plates seen a few pixels across, with more data between them than a worker is given at a time.
struct ManyPlates {
    static constexpr int Steps = 150;
    static constexpr size_t BytesEach =
        (Steps + 1) * (Steps + 1) * sizeof(Vector3) + Steps * Steps * 6 * sizeof(uint32_t);
    // Rounds down to the number of plates whose data comes to about three times what the worker
    // may hold, so a single handing over cannot cover them.
    static constexpr int Count = int(3 * Graphics::MostBytesForCoarserCopies / BytesEach);
    std::vector<Ref<MeshRenderer>> renderers;

    // Lays the plates out six to a row, two units apart, so that unit plates do not overlap. Each
    // has a mesh of its own; with a shared one there would be a single set of copies to make.
    explicit ManyPlates(RenderTest& test) {
        test.camera->orthographicSize = 80;
        for (int i = 0; i < Count; ++i) {
            renderers.push_back(test.AddQuad({float(i % 6) * 2 - 6, float(i / 6) * 2 - 6, 0}, RenderTest::Flat(Red)));
            renderers.back()->mesh = MakeAsset<Mesh>(BumpyPlate(Steps));
        }
    }
    // Takes the meshes away as well as the objects, so that leaving a block is enough to stop
    // wanting their copies.
    ~ManyPlates() {
        for (const auto& renderer : renderers) {
            renderer->mesh = nullptr;
            Destroy(renderer->Owner());
        }
    }
    static int Drawn() {
        Graphics::Screenshot();
        return Graphics::Statistics().triangles;
    }
    /// With a fixed frame time, the worker is done with all of them at its pace by the frame after this many.
    static int FramesToMakeAll() {
        const size_t bytes = Count * BytesEach;
        // Adding the divisor less one rounds the division up, so a last, partly filled frame is
        // counted: 10 bytes at 4 a frame give 13 / 4 = 3.
        return int((bytes + Graphics::BytesOfCoarserCopiesAFrame - 1) / Graphics::BytesOfCoarserCopiesAFrame);
    }
};

// Checks both sides of the worker's pace: it is kept busy, with more than half its limit given,
// yet not overfilled, and the copies come neither all at once nor too late. A plate of 150 steps
// has 45,000 triangles, so `whole` is that many times the number of plates.
TEST_F(RenderTest, TheCopiesOfManyNewMeshesAreMadeAFewAtATimeAndAllArrive) {
    const ManyPlates plates(*this);
    const int whole = plates.Count * ManyPlates::Steps * ManyPlates::Steps * 2;
    EXPECT_EQ(plates.Drawn(), whole);
    EXPECT_GT(Graphics::CopiesInHand().mostBytesGiven, Graphics::MostBytesForCoarserCopies / 2);
    EXPECT_LE(Graphics::CopiesInHand().mostBytesGiven, Graphics::MostBytesForCoarserCopies)
        << "the worker is given only so many meshes' data at a time";
    for (int frame = 0; frame < Graphics::FramesToCoarserCopies; ++frame) application.RunFrame();
    const int afterFewFrames = plates.Drawn();
    EXPECT_LT(afterFewFrames, whole) << "the first arrive in a few frames";
    EXPECT_GT(afterFewFrames, whole / 2) << "and with a fixed frame time the rest at the worker's pace, not at once";
    for (int frame = Graphics::FramesToCoarserCopies; frame < ManyPlates::FramesToMakeAll(); ++frame) {
        application.RunFrame();
        plates.Drawn();
    }
    // One more frame is run because the copies are promised for the frame after the number
    // computed.
    application.RunFrame();
    EXPECT_LT(plates.Drawn(), whole / 8) << "and yet they all arrive in time";
    EXPECT_EQ(Graphics::CopiesInHand().waiting, 0);
    EXPECT_EQ(Graphics::CopiesInHand().bytesGiven, 0u);
}

// Copies that nobody will draw must not stay in memory. The plates are let go once after a single
// frame, with the work hardly begun, and once after twice the frames needed, when their copies
// have long been taken.
TEST_F(RenderTest, CopiesGoOnceTheyAreTakenOrNoLongerWanted) {
    // Let go while some are being made and others are made, and once they have been taken.
    AddQuad({}, Flat(Red));
    for (int frame = 0; frame <= Graphics::FramesToCoarserCopies; ++frame) {
        Graphics::Screenshot();
        application.RunFrame();
    }
    // The worker makes those let go too, before the next.
    for (const int framesDrawn : {1, 2 * ManyPlates::FramesToMakeAll()}) {
        {
            // The plates go at the end of this block, before the frame that follows it, so the
            // counts read afterwards are of copies without a mesh.
            const ManyPlates plates(*this);
            for (int frame = 0; frame < framesDrawn; ++frame) {
                plates.Drawn();
                application.RunFrame();
            }
            if (framesDrawn > 1) EXPECT_EQ(Graphics::CopiesInHand().kept, 0) << "taken";
        }
        application.RunFrame();
        EXPECT_EQ(Graphics::CopiesInHand().waiting, 0);
        // With a fixed frame time, the next frame that draws a mesh waits for the worker.
        Graphics::Screenshot();
        EXPECT_EQ(Graphics::CopiesInHand().kept, 0) << "drawn in " << framesDrawn << " frames";
    }
}

// Frames pass between the bands, and the coarser copies arrive meanwhile. Changing to them halfway
// could leave a seam between one band and the next, so a picture once begun goes on with what it
// started with.
TEST_F(RenderTest, APictureDrawnOverFramesKeepsTheCopiesThatItsMeshesHadWhenItBegan) {
    AddQuad({}, Flat(Red))->mesh = MakeAsset<Mesh>(BumpyPlate(40));
    camera->orthographicSize = 8;
    camera->targetTexture = MakeAsset<RenderTexture>(Vector2Int(64, 64));
    camera->Render();
    const Image whole = camera->targetTexture->ToImage();
    constexpr int Bands = 7;
    std::vector<int> drawn;
    for (int band = 0; band < Bands; ++band) {
        if (band > 0) application.RunFrame();
        // Cleared after the frame has run, so that each entry counts its band's drawing and
        // nothing the frame may have added.
        Graphics::Statistics() = {};
        camera->RenderBand(band, Bands);
        drawn.push_back(Graphics::Statistics().triangles);
    }
    // The plate covers 4 of the 64 rows at this size, so the highest count is taken and the test
    // need not know which band holds it.
    EXPECT_EQ(std::ranges::max(drawn), 3200) << "the band with the plate draws it whole";
    EXPECT_TRUE(camera->targetTexture->ToImage() == whole);
    Graphics::Statistics() = {};
    camera->Render();
    EXPECT_LT(Graphics::Statistics().triangles, 1600) << "its copies arrived while the bands were drawn";
}

TEST_F(RenderTest, LinesSimplifyAndTrailsFadeAway) {
    const auto line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-1, 0, 0}, {0, 0.01f, 0}, {1, 0, 0}, {1, 1, 0}};
    // The second point lies 0.01 from the straight line between its neighbours, within the
    // tolerance of 0.05, and is dropped. The corner at (1, 0, 0) is far outside it and stays.
    line->Simplify(0.05f);
    EXPECT_EQ(line->points, (std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    line->width = 0.4f;
    line->materials = {Flat(Red)};
    EXPECT_TRUE(Shows(PixelAt({}), Red));

    const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->autoDestroy = true;
    for (int frame = 0; frame < 30; ++frame) {
        trail->Owner()->SetPosition({float(frame) * 0.1f, 0, 0});
        application.RunFrame();
    }
    // At 0.1 units a frame, 1.5 units are the last 15 frames, or 0.3 seconds. The older part of
    // the three units travelled has already gone.
    EXPECT_NEAR(trail->WorldBounds().size.x, 1.5f, 0.15f);
    // Twenty frames at rest are 0.4 seconds, longer than the trail lasts. It runs empty and
    // destroys itself, and the reference then tests as false.
    for (int frame = 0; frame < 20; ++frame) application.RunFrame();
    EXPECT_FALSE(trail);
}

}

TEST_F(RenderTest, AMipmappedPictureSeenSmallShowsTheAverageOfItsRowsAndFollowsTheirEdits) {
    // A fine red and blue check of 64 x 64 pixels, drawn into 2 x 2.
    const auto checks = MakeAsset<Texture>(Vector2Int(64));
    checks->filter = FilterMode::Mipmaps;
    const std::span<Color32> pixels = checks->Edit<Color32>();
    // Colours alternate by the sum of column and row. Each pixel of the small target covers 32 x
    // 32 of these, half red and half blue, so their average is (0.5, 0, 0.5); picking single
    // pixels would show a pure colour.
    for (int i = 0; i < int(pixels.size()); ++i)
        pixels[size_t(i)] = (i % 64 + i / 64) % 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
    const auto small = MakeAsset<RenderTexture>(Vector2Int(2, 2));
    Graphics::Blit(checks, *small);
    const Image first = small->ToImage();
    for (const Color32 pixel : first.Pixels()) EXPECT_TRUE(Shows(pixel, {0.5f, 0, 0.5f})) << "at first";

    // Only the top rows change, and only the top half of the small picture with them.
    for (Color32& pixel : checks->EditRows<Color32>(32, 32)) pixel = {0, 255, 0, 255};
    // The smaller levels have to be made again from the edited rows, or the upper half would still
    // show the old mix. The lower half has to keep it.
    Graphics::Blit(checks, *small);
    const Image edited = small->ToImage();
    for (const int x : {0, 1}) {
        EXPECT_TRUE(Shows(edited.At(x, 0), {0.5f, 0, 0.5f})) << "below, at " << x;
        EXPECT_TRUE(Shows(edited.At(x, 1), Green)) << "above, at " << x;
    }
}

// Upload sends a picture to the graphics card before anything draws it. The test asks after each
// step whether it counts as being there: after an edit it does not, until it is uploaded again.
TEST_F(RenderTest, APictureUploadedAheadIsDrawnAsItIsAndAnEditMakesItDueAgain) {
    const auto picture = MakeAsset<Texture>(Image(4, 4, {255, 0, 0, 255}));
    picture->filter = FilterMode::Mipmaps;
    // While no frames are drawn there is nothing to be ahead of.
    Graphics::Upload(*picture);
    EXPECT_FALSE(picture->IsOnGraphicsCard());

    // Opening a display, here one without a window, starts the drawing of frames, and the same
    // call that did nothing above now takes effect.
    Singleton<Display>().Open(DisplayMode::Offscreen);
    Graphics::Upload(*picture);
    EXPECT_TRUE(picture->IsOnGraphicsCard());
    for (Color32& pixel : picture->EditRows<Color32>(0, 4)) pixel = {0, 255, 0, 255};
    EXPECT_FALSE(picture->IsOnGraphicsCard());
    Graphics::Upload(*picture);
    EXPECT_TRUE(picture->IsOnGraphicsCard());
    const auto copy = MakeAsset<RenderTexture>(Vector2Int(2, 2));
    Graphics::Blit(picture, *copy);
    const Image drawn = copy->ToImage();
    for (const Color32 pixel : drawn.Pixels()) EXPECT_TRUE(Shows(pixel, Green));

    // Without its smaller levels it has to be made again.
    picture->filter = FilterMode::Linear;
    EXPECT_FALSE(picture->IsOnGraphicsCard());
}

// A picture read back straight after a frame must be that frame's and not an earlier one's. Shadow
// and paint therefore change with each frame, and a late picture would show the old place or the
// old colour.
TEST_F(RenderTest, EachFramesPicturesReadBackFinishedWhileTheRasteriserIsStillOnTheFrame) {
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {64, 64});
    Graphics::DrawEveryFrame();
    SceneObject::Create("Light")->AddComponent<Light>()->Owner()->SetEuler({0, 45, 0});
    AddQuad({0, 0, 1}, nullptr, 6);
    const auto caster = AddQuad({-2, 1, 0}, nullptr, 0.5f);
    // A model that an overlay draws, whose edges are smoothed over a copy of what lies beneath.
    const Ref<Material> paint = Flat(Red);
    const auto model = AddQuad({1, -1, 0}, paint, 0.5f);
    Renderer::ExcludeBelow(model->Owner());
    camera->onOverlay.Subscribe(
        {Unowned, [&](DrawContext& context) { context.DrawRenderers(std::array<Ref<Renderer>, 1>{model}); }});
    // Has the same position, size and number of pixels as the main camera. The main camera's
    // screen points can therefore be used to look up pixels in its photograph too.
    const auto photographer = SceneObject::Create("Photographer")->AddComponent<Camera>();
    photographer->Owner()->SetPosition(camera->Owner()->Position());
    photographer->orthographic = true;
    photographer->orthographicSize = 2;
    photographer->targetTexture = MakeAsset<RenderTexture>(Vector2Int(64));

    const auto at = [&](const Image& image, Vector3 point) {
        const Vector2Int pixel = Vector2(camera->WorldToScreenPoint(point));
        return image.At(pixel.x, pixel.y);
    };
    // A caster at (x, y) shades the wall at (x + 1, y).
    const auto shaded = [&](const Image& image, float x) {
        return at(image, {x + 1, 1, 1}).g < at(image, {-1.5f, -1, 1}).g - 20;
    };
    for (int frame = 0; frame < 5; ++frame) {
        const float x = -1.5f + 0.5f * float(frame);
        caster->Owner()->SetPosition({x, 1, 0});
        // The colour changes from one frame to the next, so a model painted with the last frame's
        // colour would be noticed. It is looked for in the screenshot, because the overlay that
        // draws the model belongs to the main camera.
        const Color color = frame % 2 ? Blue : Red;
        paint->SetColor("_BaseColor", color);
        application.RunFrame();
        // Read as soon as the frame ends, before the rasteriser need have finished it.
        const Image photograph = photographer->targetTexture->ToImage();
        EXPECT_TRUE(shaded(photograph, x)) << frame;
        // The caster moves by 0.5 a frame, so this is the place that it shaded one frame earlier.
        EXPECT_FALSE(shaded(photograph, x - 0.5f)) << "the photograph of frame " << frame << " shows an older one";
        EXPECT_TRUE(Shows(at(Graphics::Screenshot(), {1, -1, 0}), color)) << frame;
    }
}
