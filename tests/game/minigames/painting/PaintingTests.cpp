/*
 * Paints splats onto a small square and checks the mask that results, mostly through the share of
 * the square that each channel covers. The fixture spawns the square with its target and a brush.
 * Splats are queued in world space and drawn when frames run or when a caller needs the mask, so
 * tests can look at the queue, the tally or the stored image. Later tests carry a painting through
 * JSON onto a bare square and drive the painter with pointer input. One brush is shared within a
 * test, so a channel set by one splat stays set for later calls.
 */
#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/json/JsonWrapper.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"
#include "tests/support/EngineTest.h"

#include "engine/platform/Input.h"

using namespace Corvane::Project;

namespace {

/// A paintable square of side 2 at the origin, facing -z.
struct Painting : EngineTest {
    Ref<SceneObject> AddSquare(const std::string& more) {
        const auto object = Spawn("scale: 2\nMeshRenderer: {material: Painted}\n" + more);
        // Collider and renderer hold the same mesh, so a test that edits the renderer's mesh
        // changes what the collider refers to as well.
        object->AddComponent<MeshCollider>()->mesh = object->GetComponent<MeshRenderer>()->mesh =
            MakeAsset<Mesh>(MeshData::Quad());
        // The components get two frames to start before anyone asks for the paint target.
        Frames(2);
        return object;
    }

    // Members are initialised in the order they are declared, so the square has to stand above the
    // target that is fetched from it.
    Ref<SceneObject> square = AddSquare("Paintable: {textureSize: Texture64x64, downscaleSize: Texture32x32}");
    Ref<PaintTarget> target = square->GetComponent<PaintTarget>();
    /// Its splats are whole unit squares.
    Brush brush{.splatTexture = Texture::White(), .splatRandomRotation = 0};

    void Splat(Vector3 at, int channel) {
        brush.splatChannel = channel;
        target->PaintObject(at, Axis::Back, brush, false);
    }
    // Gives each channel's share in thousandths of the square, rounded so that it can be compared
    // exactly. A unit splat covers a quarter of the 2 by 2 square, which reads as 250.
    Vector4 Tally() const { return glm::round(target->TallyScore(TextureSize::Texture32x32) * 1000.0f); }
};

// Channel 0 first fills the lower left quarter, 250. Channel 3 then covers x from -0.5 to 0.5 and
// takes half of that, leaving 125 and 250. Channel 9 adds to none of the four components. A ray
// that meets no paint gives -1.
TEST_F(Painting, SplatsLandWhereTheObjectIsAndDisplaceOtherChannels) {
    Splat({-0.5f, -0.5f, 0}, 0);
    Splat({0, -0.5f, 0}, 3);
    Splat({0.5f, 0.5f, 0}, 9);
    EXPECT_EQ(Tally(), Vector4(125, 0, 0, 250));
    EXPECT_FLOAT_EQ(target->GetPaintAmount(), 0.125f);
    EXPECT_EQ(PaintTarget::RayChannel({{0, -0.5f, -3}}), 3);
    EXPECT_EQ(PaintTarget::RayChannel({{0, 0.5f, -3}}), -1);

    // The paint travels with the square while splats stay in world space: x = 10.5 is now the
    // upper right quarter, which the first three components show as free, so channel 1 gains a
    // full 250 and displaces nothing.
    square->SetPosition({10, 0, 0});
    Splat({10.5f, 0.5f, 0}, 1);
    EXPECT_EQ(Tally(), Vector4(125, 250, 0, 250));

    target->ClearPaint();
    EXPECT_EQ(target->SerializableTexture()->ToImage(), Image(32, 32));
    // A fully red mask closes the whole square, so a splat in its middle leaves no trace.
    target->SetMaskTexture(Texture::White());
    Splat({10, 0, 0}, 0);
    EXPECT_EQ(Tally(), Vector4());
}

TEST_F(Painting, TheQueueIsDrawnInBatchesWithinTheFramesBudget) {
    for (int i = 0; i < 200; ++i) Splat({}, 0);
    // At most 80 splats go in a frame: 200 falls to 120, then 40, and the last frame takes the
    // remaining 40.
    for (const int left : {120, 40, 0}) {
        Frames();
        EXPECT_EQ(target->QueuedSplatCount(), left);
    }
    // The direct flag alternates, yet two calls are enough for the three splats: they return 2 and
    // then 1.
    for (const bool direct : {false, true, false}) target->PaintObject({}, Axis::Back, brush, direct);
    EXPECT_EQ(target->PaintSplats(), 2);
    EXPECT_EQ(target->PaintSplats(), 1);
}

TEST_F(Painting, ATargetKeepsItsPositionsButNotTheCopyThatTheyAreGrownThrough) {
    const size_t before = Graphics::TexturesKept();
    const Ref<SceneObject> other = AddSquare("Paintable: {textureSize: Texture64x64, downscaleSize: Texture32x32}");
    // Set up as it starts: its positions, with their depth, and no longer the copy that they were grown through.
    EXPECT_EQ(Graphics::TexturesKept() - before, 2u);
    Splat({}, 0);
    other->GetComponent<PaintTarget>()->PaintObject({}, Axis::Back, brush, false);
    // Both squares received the same splat, so their tallies must agree. The check below it rules
    // out that they agree merely by being empty.
    EXPECT_EQ(glm::round(other->GetComponent<PaintTarget>()->TallyScore(TextureSize::Texture32x32) * 1000.0f), Tally());
    EXPECT_GT(Tally().x, 0);
}

TEST_F(Painting, ATargetThatCoversNoTexelTalliesZero) {
    MeshData& data = square->GetComponent<MeshRenderer>()->mesh->Edit();
    // With every corner at the same texture coordinate the square has no area in the mask. The
    // tally has to be exactly zero, which a NaN from dividing by no texels would fail.
    data.uvs.assign(4, {});
    square->SetPosition({0, 0, 0.1f});
    Splat({}, 0);
    EXPECT_EQ(Tally(), Vector4());
}

// A batch is drawn only over the parts of the mask that its splats may reach: strokes round a cake layer's side,
// across the seam of its texture, and over its top and rim leave the same mask as batches drawn over all of it.
TEST_F(Painting, BatchesDrawnWhereTheirSplatsReachLeaveTheMaskOfBatchesDrawnWhole) {
    for (const Ref<Texture>& atlas : {Ref<Texture>(), Texture::White()}) {
        // Every call paints a fresh layer with the same strokes and no random rotation, so the two
        // masks may differ only through the flag.
        const auto paint = [&](bool inParts) {
            const Ref<SceneObject> layer = Instantiate(Assets::Load<SceneObject>("PaintingPlaceholderLayer"));
            const auto paintable = layer->GetComponentInChildren<Renderer>()->Owner()->AddComponent<Paintable>();
            paintable->SetTextureResolution(TextureSize::Texture128x128, TextureSize::Texture128x128);
            Frames();
            paintable->TryInitialize();
            const Ref<PaintTarget> painted = paintable->PaintTarget().As<PaintTarget>();
            painted->drawsOnlyWhereSplatsReach = inParts;
            Brush round{.splatTexture = atlas, .splatScale = 0.16f, .splatRandomRotation = 0};
            for (int i = 0; i < 40; ++i) {
                round.splatChannel = i % 4;
                // Runs from 150 to 208.5 degrees and so passes 180, where x changes sign at the
                // back of the layer.
                const float along = glm::radians(150.0f + float(i) * 1.5f);
                painted->PaintObject({std::sin(along) * 0.5f, 0.18f, -std::cos(along) * 0.5f}, Axis::Forward, round,
                                     i % 5 == 0);
            }
            for (const Vector3 at : {Vector3(0.1f, 0.36f, 0.2f), Vector3(-0.48f, 0.35f, 0)})
                painted->PaintObject(at, Axis::Up, round, false);
            const Image mask = painted->SerializableTexture()->ToImage();
            layer->SetActive(false);
            Destroy(layer);
            Frames();
            return mask;
        };
        const Image whole = paint(false);
        // Two empty masks would be equal too, so the reference must hold a fair amount of channel
        // 0 first.
        EXPECT_GT(std::ranges::count_if(whole.Pixels(), [](Color32 texel) { return texel.r > 0; }), 100);
        EXPECT_EQ(paint(true), whole);
    }
}

TEST_F(Painting, AStoredPaintingShowsAgainAndADamagedOneDoesNot) {
    const auto config = std::make_shared<PaintingConfig>();
    // Channel 3 is shown in the fourth brush's colour. Blue has no red, so the red of a captured
    // pixel tells paint from bare square.
    config->brush4.color = {0, 0, 1};
    square->GetComponent<Paintable>()->ApplyPaintingConfig(config);
    Splat({}, 3);
    ModelPaintingResultData stored, read;
    stored.StoreResults(square->GetComponent<Paintable>());
    const std::string json = JsonWrapper::ToJson(stored).value();
    EXPECT_THAT(json, testing::HasSubstr("\"Texture32x32\""));
    ASSERT_TRUE(JsonWrapper::FromJson(json, read));

    // The painted original is hidden, or the camera would see it in the same place as the rebuilt
    // square.
    square->SetActive(false);
    const auto rebuilt = AddSquare("");
    const auto camera = Spawn("{position: [0, 0, -2], Camera: {fieldOfView: 10}}")->GetComponent<Camera>();
    // The first bytes are no image at all. The second is a valid PNG, but 4097 texels wide, and is
    // refused as well. Each costs one warning and leaves the square bare.
    for (const auto& bytes : {std::vector<uint8_t>{1, 2, 3}, Image(4097, 1).EncodePng()}) {
        ModelPaintingResultData damaged = read;
        damaged.textureData = bytes;
        damaged.ApplyToGameObject(rebuilt);
        EXPECT_EQ(TakeWarnings().size(), 1u);
    }
    EXPECT_GT(camera->Capture({8, 8}).At(4, 4).r, 200);
    read.ApplyToGameObject(rebuilt);
    EXPECT_LT(camera->Capture({8, 8}).At(4, 4).r, 100);
}

TEST_F(Painting, AStrokeIsFilledInAndEndsAtRestOrWhenThePainterIsDisabled) {
    Instantiate(Assets::Load<SceneObject>("CameraServices"));
    Spawn("{position: [0, 0, -5], StandardCamera: {cameraID: MixingCameraIDs/Default}, SetCameraActiveOnCreate: {}}");
    const auto painter = Spawn("ModelPainter: {}")->GetComponent<ModelPainter>();
    // A disabled target does not draw its queue, so the splats of the stroke stay there to be
    // counted.
    target->SetEnabled(false);
    Frames(3);
    std::string events;
    painter->PaintStartedEvent.Subscribe({Unowned, [&] { events += "start "; }});
    painter->PaintStoppedEvent.Subscribe({Unowned, [&] { events += "stop "; }});
    const auto touch = [&](PointerAction action, float x) {
        Input::Send(PointerInput{action, Camera::Main()->WorldToScreenPoint({x, 0.1f, 0})});
        Frames();
    };

    touch(PointerAction::Press, 0);
    touch(PointerAction::Move, 0.5f);
    // The press leaves one splat and the move of 0.5 adds eight, one for about every 0.06 of the
    // way.
    EXPECT_EQ(target->QueuedSplatCount(), 1 + 8);
    // A frame without movement ends the stroke. The next move starts a second one, which disabling
    // the painter has to end.
    Frames();
    touch(PointerAction::Move, 0.6f);
    painter->SetEnabled(false);
    EXPECT_EQ(events, "start stop start stop ");
}

}

namespace {

TEST_F(Painting, AMaskLetsPaintThroughOnlyWhereItsRedIsLow) {
    // Two texels lie side by side: the left has no red and lets paint through, the right has full
    // red and holds it off.
    const auto holes = MakeAsset<Texture>(Vector2Int(2, 1));
    holes->Edit<Color32>()[0] = {0, 0, 0, 0};
    holes->Edit<Color32>()[1] = {255, 0, 0, 0};
    target->SetMaskTexture(holes);
    Splat({-0.5f, 0, 0}, 0);
    Splat({0.5f, 0, 0}, 0);
    const Vector4 tally = Tally();
    EXPECT_GT(tally.x, 0) << "the open half";
    EXPECT_LT(tally.x, 600) << "not the covered half";
}

}
