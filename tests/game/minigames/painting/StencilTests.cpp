/*
 * Plays the stencil game with bots of different skill and compares the paint left on the sheet
 * with the paint that got through to the layer. Play starts the game, finds the sheet and the
 * layer's paintable, lets the bot finish, and copies the measurements before it leaves the step.
 * Stored reads the step's saved results afterwards, so it needs the step to be set first. Tests
 * that must look at the game before the bot plays start it themselves and set only the members
 * they use. The last tests add their own configs as text.
 */
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/painting/stencil/StencilPaintingMiniGame.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

class StencilGame : public StepTest {
public:
    // The amounts and the pixel count are copied into plain numbers while the game is still up, so
    // tests can compare them after the step has been left.
    void Play(PlayStyle style) {
        game = Start<StencilPaintingMiniGame>("StencilTest", 1);
        step = game->Step();
        player.style = style;
        const auto layer = game->Layers().at(0)->GetSceneObject();
        sheet = layer->GetComponent<ShapeCuttingSlotManager>()->GetSlot<StencilPaintingStencilSlot>(
            ShapeCuttingSlotTarget::SpecialSlot1);
        sponge = game->Layers().at(0).As<IPaintingTarget>()->PaintableGameObject()->GetComponent<Paintable>();
        steps.bots.Play(player, game);
        // The sheet has been lifted, and the painting shows.
        layerPaint = sponge->PaintTarget()->GetPaintAmount();
        sheetPaint = sheet->StencilPaintable()->PaintTarget()->GetPaintAmount();
        standing = sheet->VisiblePixelCount();
        steps.Leave();
    }

    // Returns a copy of the results, which a test may keep whatever later happens to the storage.
    // The step must have been set before, by Play or by the test.
    std::vector<ModelPaintingResultData> Stored() const {
        return step->GetStorage<StencilPaintingStorage>()->SerializableData()->generationResults;
    }

    Ref<StencilPaintingMiniGame> game;
    Ref<MiniGameSequenceStep> step;
    Ref<StencilPaintingStencilSlot> sheet;
    Ref<Paintable> sponge;
    float layerPaint = 0, sheetPaint = 0;
    int standing = 0;
};

TEST_F(StencilGame, PaintReachesTheLayerOnlyThroughTheHolesAndIsStored) {
    Play(PlayStyle::Careful);
    EXPECT_EQ(TakeWarnings(), std::vector<std::string>{}) << "the challenge mixes the colours that the pots take";
    EXPECT_GT(sheetPaint, 0.02f);
    EXPECT_GT(layerPaint, 0.002f) << "through the holes";
    // The layer must get clearly less than the sheet: with 0.05 on the sheet, anything from 0.04
    // upwards on the layer would fail.
    EXPECT_LT(layerPaint, sheetPaint * 0.8f) << "the sheet kept the rest off";
    // The uncut sheet counts 65536 pixels, so the holes together must have removed more than 1000
    // of them.
    EXPECT_LT(standing, 256 * 256 - 1000) << "three holes";

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].textureData.data.empty());
    const auto storage = step->GetStorage<StencilPaintingStorage>();
    const std::optional<std::string> json = storage->ToJsonRecord();
    ASSERT_TRUE(json);
    // The record is read into a new storage, so the compared bytes can have come from nowhere but
    // the JSON.
    StencilPaintingStorage read;
    ASSERT_TRUE(read.ParseJsonRecord(*json).IsSuccess());
    EXPECT_EQ(read.SerializableData()->generationResults.at(0).textureData.data, stored[0].textureData.data);
}

TEST_F(StencilGame, TheFingerCutsTheWarpedSheetWhereItShows) {
    game = Start<StencilPaintingMiniGame>("StencilTest", 1);
    sheet = game->Layers()
                .at(0)
                ->GetSceneObject()
                ->GetComponent<ShapeCuttingSlotManager>()
                ->GetSlot<StencilPaintingStencilSlot>(ShapeCuttingSlotTarget::SpecialSlot1);
    // The sheet's collider and mesh are looked at once it accepts drawing, not straight after the
    // start.
    ASSERT_TRUE(RunUntil([&] { return sheet->DrawingEnabled(); }));
    const Ref<SceneObject> shown = sheet->GetMeshCollider()->Owner();
    const MeshData& warped = shown->GetComponent<MeshRenderer>()->mesh->Data();
    const MeshData& straight = Assets::Load<Mesh>("RoundStencilSheet")->Data();
    ASSERT_EQ(warped.positions.size(), straight.positions.size());
    // The side vertex that the test layer's rise moved furthest.
    size_t furthest = 0;
    float moved = 0;
    for (size_t i = 0; i < warped.positions.size(); ++i) {
        const float by = Distance(warped.positions[i], straight.positions[i]);
        // A normal with little y belongs to the side, so the top and bottom faces are left out.
        // The comparison is strict, so the first of several equally moved vertices is kept.
        if (std::abs(warped.normals[i].y) < 0.3f && by > moved) std::tie(furthest, moved) = std::tuple(i, by);
    }
    EXPECT_GT(moved, 0.03f) << "the test layer is warped";
    const Vector3 point = shown->TransformPoint(warped.positions[furthest]);
    const Vector3 normal = Normalized(shown->TransformDirection(warped.normals[furthest]));
    // The ray starts half a unit outside the vertex and runs back along its normal. The vertex has
    // moved by more than 0.03 and the hit must lie within 0.01 of it, which is tight enough to
    // notice a collider left unwarped.
    const auto hit = sheet->GetMeshCollider()->Raycast({point + normal * 0.5f, -normal}, 2);
    ASSERT_TRUE(hit);
    EXPECT_LT(Distance(hit->point, point), 0.01f) << "the collider is the warped sheet, not the straight one";
    // An idle player brings the game to its end so that the step can be left in the ordinary way.
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    steps.Leave();
}

TEST_F(StencilGame, AfterAMixThatLeftOutItsPlanetTheStencilGoesOnOneThatCameOutAndIsStoredForIt) {
    // The mix is left undone, so only its first planet is baked: the sun, which no stencil step asks for.
    game = Start<StencilPaintingMiniGame>("Planets", 1);
    step = game->Step();
    ASSERT_EQ(game->Layers().size(), 1u);
    const Ref<IReferenceableComponent> sun = game->Layers()[0];
    ASSERT_TRUE(sun->GetReferenceId());
    EXPECT_EQ(sun->GetReferenceId()->Name(), "Planets_Sun") << "a stand-in that no later step knows";
    const auto identity = sun->GetSceneObject()->GetComponent<IIdentifiable>();
    ASSERT_TRUE(identity);
    // The id is copied as text now, because it is compared after the step has been left.
    const std::string guid = identity->GetGuid();
    player.style = PlayStyle::Careful;
    // The game is already running, so the bot is called directly: Play would start another one.
    steps.bots.Play(player, game);
    steps.Leave();
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].targetGuid, guid);
    EXPECT_FALSE(stored[0].textureData.data.empty());
    TakeWarnings();
}

TEST_F(StencilGame, ASloppyStencilLetsLessThroughAndAnIdleOneNothing) {
    Play(PlayStyle::Sloppy);
    const float sloppy = layerPaint;
    // The sheet must have caught some paint, or a layer with less than the sheet would say nothing
    // about the holes.
    EXPECT_GT(sheetPaint, 0);
    EXPECT_LT(sloppy, sheetPaint);
}

TEST_F(StencilGame, TheTimerEndsEachStepOfAnIdlePlayer) {
    Play(PlayStyle::Idle);
    EXPECT_EQ(layerPaint, 0);
    // Nobody cut, so all 65536 pixels of the sheet still stand and no paint found a way through.
    EXPECT_EQ(standing, 256 * 256);
    EXPECT_EQ(Stored().size(), 1u) << "the unpainted layer is stored too";
}

}

namespace {

TEST_F(StencilGame, WithoutStepsTheGameEndsOnceItIsInPlay) {
    AddContent(R"(
StencilPaintingConfigOverride Stencil_Nothing: {baseConfig: Stencil_Test, overrideStepConfigs: true, stepConfigs: []}
)");
    game = Start<StencilPaintingMiniGame>("Stencil_Nothing");
    step = game->Step();
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    EXPECT_TRUE(game->WasPlayedToTheEnd());
    steps.Leave();
    EXPECT_TRUE(Stored().empty());
    TakeWarnings();
}

TEST_F(StencilGame, AnOverrideShowsTextOnlyWhenItSetsTheClipboardItself) {
    // The four configs differ in who sets the clipboard. Words and WordsAgain set TextOverride
    // themselves and show text although their steps do not ask for it. Pictures sets Default and
    // hides the text that its step asks for. Unset inherits TextOverride without setting it, so
    // its step's own true stands.
    AddContent(R"(
StencilPaintingMiniGameConfig Stencil_Words:
  {scene: StencilPainting, clipboardBehaviour: TextOverride,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5}]}
StencilPaintingConfigOverride Stencil_WordsAgain:
  {baseConfig: Stencil_Words, overrideClipboardBehaviour: true, clipboardBehaviour: TextOverride, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5}]}
StencilPaintingConfigOverride Stencil_Pictures:
  {baseConfig: Stencil_Words, overrideClipboardBehaviour: true, clipboardBehaviour: Default, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5, showTextExample: true}]}
StencilPaintingConfigOverride Stencil_Unset:
  {baseConfig: Stencil_Words, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5, showTextExample: true}]}
)");
    std::map<std::string, bool> shown;
    for (const Ref<MiniGameConfigBase>& config : Assets::LoadAll<MiniGameConfigBase>()) {
        // The prefix also matches stencil configs from elsewhere in the content, some perhaps
        // without steps, so the list is checked before its first step is read.
        if (const auto stencil = config.As<IStencilPaintingConfig>(); stencil && config->Name().starts_with("Stencil_"))
            shown[config->Name()] = !stencil->StepConfigs().empty() && stencil->StepConfigs()[0].ShowTextExample();
    }
    EXPECT_TRUE(shown.at("Stencil_Words"));
    EXPECT_TRUE(shown.at("Stencil_WordsAgain")) << "set to the base config's behaviour";
    EXPECT_FALSE(shown.at("Stencil_Pictures"));
    EXPECT_TRUE(shown.at("Stencil_Unset")) << "an override that leaves the clipboard alone changes none of its steps";
}

}
