/*
 * Takes decorations off a moving belt with a scripted pointer, puts them on a cake and checks
 * where they end up on screen, in the scene and in the stored record. The fixture finds and
 * presses an item and works out where to aim; a test then moves and releases. Placed items are
 * compared in the frame of the cake's root, because the table can turn under them. One test plays
 * further into a sequence and rebuilds it from JSON in a second sequence, and another looks at
 * configuration alone.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/building/stacking/StackingButterCreamLayer.h"
#include "game/minigames/building/stacking/StackingStorage.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

struct Assembly : StepTest {
    /// Waits for something to reach the middle of the belt, and puts the finger on it.
    Ref<DecorationObject> PickUp() {
        player.Wait(0.5f);
        Ref<DecorationObject> found;
        player.Await("a decoration on the belt", [&] {
            for (const auto& item : Scenes::FindComponents<DecorationObject>()) {
                const Vector3 at = item->Owner()->Position();
                // The item must be free to take, near the middle in x and on the near side of the
                // scene. If several qualify in one frame, the last one found is taken.
                if (item->IsInteractable() && !item->IsAttached && std::abs(at.x) < 0.3f && at.z < -1) found = item;
            }
            return bool(found);
        });
        // Aims at the middle of the collider, which need not be where the object's origin is.
        player.Press(found->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
        return found;
    }

    /// Where the finger has to be for what it carries to come down on a point.
    static Spot Below(Vector3 point) { return Spot(point).pixels - PlacementController::PlacementRayScreenOffset(); }
};

}

TEST_F(Assembly, AnOverridesReferencePoseGoesWithItsOwnReferenceModel) {
    AddContent(R"(
Enum PosedAssemblies:
  base: MiniGameConfigs
  itemClass: AssemblyMiniGameConfigOverride
  items:
    AssemblyMiniGameConfig Assembly_Posed:
      use: AssemblyGame
      overrideReferenceTransform: true
      referenceTransformOverride: {position: [1, 0, 0]}
    Assembly_OwnModel: {baseConfig: Assembly_Posed, overrideReferenceGameObject: true,
                        referenceTransformOverride: {position: [2, 0, 0]}}
    Assembly_OwnPose: {baseConfig: Assembly_Posed, overrideReferenceTransformOverride: true,
                       referenceTransformOverride: {position: [3, 0, 0]}}
    Assembly_Both: {baseConfig: Assembly_Posed, overrideReferenceGameObject: true,
                    overrideReferenceTransformOverride: true, referenceTransformOverride: {position: [4, 0, 0]}}
)");
    // The base has x = 1. An override with its own model brings its own pose, even with the pose
    // flag unset: 2, and 4 with both flags. The pose flag without a model of its own changes
    // nothing, so 1 stays.
    const struct {
        const char* name;
        float x;
    } cases[] = {{"Assembly_OwnModel", 2}, {"Assembly_OwnPose", 1}, {"Assembly_Both", 4}};
    for (const auto& one : cases) {
        const auto config = Assets::Load<AssemblyMiniGameConfigOverride>(one.name);
        ASSERT_TRUE(config) << one.name;
        EXPECT_EQ(config->ReferenceTransformOverride().position.x, one.x) << one.name;
        EXPECT_TRUE(config->OverrideReferenceTransform()) << one.name;
    }
}

TEST_F(Assembly, ADecorationFollowsTheFingerOverTheCakeAndStaysWhereItIsLeft) {
    const auto root = Start<AssemblyMiniGame>("Assembly")->CakeResultRoot();
    const auto item = PickUp();
    const Vector3 top = root->Position() + Vector3(0, 0.36f, -0.1f);
    player.MoveTo(Below(top + Axis::Left * 0.3f));
    // Lets the item catch up with the finger; otherwise its approach would be measured as a jump
    // below.
    player.Hold(0.5f);

    Vector3 last = item->Owner()->Position();
    player.Trace(2, [&](float t) {
        const Vector3 now = item->Owner()->Position();
        // The exchange stores the present position and returns the previous one, so each sample is
        // compared with the one before. After the trace, last holds where the item was carried to.
        EXPECT_LT(Distance(std::exchange(last, now), now), 0.05f);
        return Below(top + Axis::Right * Lerp(-0.3f, 0.3f, t));
    });
    player.Release();
    ASSERT_TRUE(item->IsAttached);
    // Kept in the root's frame, in which a placed item should not move when the table turns.
    const Vector3 left = root->InverseTransformPoint(item->Owner()->Position());
    EXPECT_LT(Distance(item->Owner()->Position(), top + Axis::Right * 0.3f), 0.25f);

    // A quick swipe that starts beside the cake turns the table; the wait lets it come to rest.
    player.Drag(Spot::OnScreen({0.05f, 0.55f}), Spot::OnScreen({0.7f, 0.55f}), 0.3f);
    player.Wait(4);
    EXPECT_GT(Distance(item->Owner()->Position(), last), 0.1f) << "the table did not turn";
    EXPECT_LT(Distance(root->InverseTransformPoint(item->Owner()->Position()), left), 0.01f);
}

TEST_F(Assembly, WhatMissesTheCakeFallsAndIsNotStored) {
    const auto game = Start<AssemblyMiniGame>("Assembly");
    const auto item = PickUp();
    // One unit to the side, which is past the edge of the cake.
    player.MoveTo(Below({1, 1.4f, 0}));
    player.Release();
    EXPECT_TRUE(item->DidDrop());
    player.SlideToFinish();
    steps.Leave();
    EXPECT_TRUE(Session()->GetStep(0)->GetStorage<AssemblyStorage>()->SerializableData()->placementDatas.empty());
}

TEST_F(Assembly, ItsJsonRebuildsEveryLayerAndDecorationWhereItWasLeft) {
    steps.Begin(FindChallenge("Mariachi"));
    steps.Skip(); // the batter
    steps.Skip(); // the fondant
    steps.Play();
    const auto game = CheckedCast<AssemblyMiniGame>(steps.Start());
    std::map<std::string, std::pair<Ref<DecorationConfig>, Vector3>> left;
    // Notes each attached item on every frame of play. A later frame overwrites an earlier one, so
    // what remains is where each item was at the end of play, before the game is left.
    player.afterFrame = {game, [&] {
                             if (!game->IsPlaying()) return;
                             for (const auto& item : Scenes::FindComponents<DecorationObject>()) {
                                 if (!item->IsAttached) continue;
                                 left[item->GetGuid()] = {
                                     item->DecorationConfig(),
                                     game->CakeResultRoot()->InverseTransformPoint(item->Owner()->Position())};
                             }
                         }};
    steps.bots.Play(player, game);
    steps.Leave();
    EXPECT_GE(left.size(), 15u);

    // The steps up to the decorating, as they were played; the flicking after it never was.
    const int stacking = 2, decorating = 3;
    // A second sequence of the same configuration, filled from JSON alone, so nothing of the
    // played one can leak into the result.
    MiniGameSequence copy(Session()->Config(), false);
    for (int i = 0; i <= decorating; ++i) {
        ASSERT_TRUE(copy.GetStep(i)
                        ->DataStorage()
                        ->ParseJsonRecord(*Session()->GetStep(i)->DataStorage()->ToJsonRecord())
                        .IsSuccess());
    }
    // Puts the copy on the step after the decorating; its results are read only after this.
    copy.SetStep(decorating + 1, true);
    const auto rebuilt = copy.GenerationResults()
                             ->GetResultsForStep(copy.GetStep(decorating))[0]
                             ->GetComponentsInChildren<DecorationObject>(Inactive::Include);
    EXPECT_EQ(rebuilt.size(), left.size());
    for (const auto& item : rebuilt) {
        // An identifier that was not played would add an empty entry here, whose configuration
        // would not match.
        EXPECT_EQ(item->DecorationConfig(), left[item->GetGuid()].first);
        EXPECT_LT(Distance(item->Owner()->LocalPosition(), left[item->GetGuid()].second), 0.01f);
    }

    // And the layers under them, each with its cream.
    const auto layers =
        copy.GenerationResults()->ReparentableTransform()->GetComponentsInChildren<IStackableObject>(Inactive::Include);
    const auto& stacked = Session()->GetStep(stacking)->GetStorage<StackingCakesStorage>()->SerializableData()->layers;
    // Makes sure that the loop below has layers to compare.
    ASSERT_GE(std::ranges::count_if(stacked, &StackingOutputData::existsOnStack), 3);
    int creamed = 0;
    for (const StackingOutputData& record : stacked) {
        const auto layer = StackingCakesStorage::GetStackable(layers, record.targetLayer)->GetSceneObject();
        EXPECT_EQ(layer->ActiveSelf(), record.existsOnStack);
        if (!record.existsOnStack) continue;
        EXPECT_LT(Distance(layer->LocalPosition(), record.position), 1e-4f);
        const auto cream = layer->GetComponentInChildren<StackingButterCreamLayer>();
        // Not every layer has cream; the count at the end proves that enough of them were
        // compared.
        if (!cream) continue;
        EXPECT_GT(record.textureSize, 0);
        ASSERT_TRUE(cream->AppliedTexture()) << layer->Name();
        const Image coverage = cream->AppliedTexture()->ToImage();
        int differ = 0;
        // The stored bytes run row by row. With a size of 64, for example, entry 130 is column 2
        // of row 2.
        for (int i = 0; i < record.textureSize * record.textureSize; ++i)
            differ += coverage.At(i % record.textureSize, i / record.textureSize).r != record.textureData.data.at(i);
        EXPECT_EQ(differ, 0) << layer->Name();
        ++creamed;
    }
    EXPECT_GE(creamed, 3);
    // This sequence is not the session's, so the test itself has to clear it away.
    copy.Cleanup();
}

TEST_F(Assembly, WhatTheMouseCarriesRidesATenthOfTheScreenAboveItAndLandsWhereItIsDrawn) {
    const auto root = Start<AssemblyMiniGame>("Assembly")->CakeResultRoot();
    const auto item = PickUp();
    const Vector3 top = root->Position() + Vector3(0, 0.36f, -0.1f);
    // A tenth of the height below the target: 96 pixels on a screen 960 high.
    const Vector2 pointer = Spot(top).pixels - Vector2(0, 0.1f * float(Screen::Height()));
    player.MoveTo(pointer);
    player.Hold(0.5f);
    const Vector2 drawn = Spot(item->Owner()->Position()).pixels;
    EXPECT_NEAR(drawn.x, pointer.x, 12);
    // The lift is a tenth of the height; asking for 0.06 leaves some play, but still fails if the
    // item sits under the pointer.
    EXPECT_GT(drawn.y - pointer.y, 0.06f * float(Screen::Height())) << "the pointer would hide it";
    player.Release();
    ASSERT_TRUE(item->IsAttached);
    EXPECT_LT(glm::distance(Spot(item->Owner()->Position()).pixels, drawn), 6) << "it is left where it was seen";
}
