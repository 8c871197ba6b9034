/*
 * Plays or skips the first step of a challenge, starts a later one, and checks that the colour or
 * dirtiness stored by the earlier step shows on materials in the later scene. The values travel
 * through step storage: mixing results at step 0, and for the carved tower the shapes stored by
 * the etching step. A change to a record has to come before the Start of the step that draws on
 * it.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/building/etch/EtchMiniGames.h"
#include "game/minigames/building/etch/EtchStorage.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/spawning/ConveyorBeltSpawner.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {
namespace {

/// What a player mixed shows on the step that comes after it.
class MixCarriedOnward : public StepTest {
public:
    static Color SpongeColor() {
        const auto sponges = Scenes::FindComponents<ColorizableRenderer>();
        // Reports any count but one; with none, the clear colour goes back instead of indexing an
        // empty list.
        EXPECT_EQ(sponges.size(), 1u);
        return sponges.empty() ? Color::Clear : sponges[0]->ColorizationTarget()->properties.GetColor("_CakeColor");
    }

    /// Plays the dunk game carefully, and gives the colour of its batter.
    Color DunkParisBatter() {
        steps.Begin(FindChallenge("Paris"));
        player.style = PlayStyle::Careful;
        steps.Play();
        return Session()
            ->GetStep(0)
            ->GetStorage<MixingIngredientsStorage>()
            ->SerializableData()
            ->Results()[0]
            .LiquidColor();
    }
};

TEST_F(MixCarriedOnward, TheParisianSpongeTakesTheColourOfItsBatter) {
    const Color clean = DunkParisBatter();
    // A white batter could let the next check pass on a sponge that was never coloured.
    EXPECT_NE(clean, Color::White) << "a batter of flour, sugar and eggs";
    CheckedCast<AssemblyMiniGame>(steps.Start());
    EXPECT_EQ(SpongeColor(), clean);
}

TEST_F(MixCarriedOnward, AMuddyParisianBatterBakesAMuddySponge) {
    DunkParisBatter();
    // As if a bottle of milk chocolate had gone in.
    const Color muddy{0.43f, 0.25f, 0.16f, 1};
    // The stored record is changed after the game has been played and before the next step starts,
    // so the sponge can get this colour from the record alone.
    Session()->GetStep(0)->GetStorage<MixingIngredientsStorage>()->SerializableData()->GetResult(0)->SetColor(muddy);
    CheckedCast<AssemblyMiniGame>(steps.Start());
    EXPECT_EQ(SpongeColor(), muddy);
}

TEST_F(MixCarriedOnward, EachRingOfTheBallsMacaronTowerIsPipedFromOneOfItsIcings) {
    steps.Begin(FindChallenge("YsoldeVarenne"));
    player.style = PlayStyle::Careful;
    steps.Play();
    // This refers into the storage of step 0 and is read again after two skips and a start, so the
    // results must stay in place that long.
    const auto& icings = Session()->GetStep(0)->GetStorage<MixingIngredientsStorage>()->SerializableData()->Results();
    ASSERT_EQ(icings.size(), 3u);
    steps.Skip();
    steps.Skip();
    const auto game = CheckedCast<AssemblyMiniGame>(steps.Start());

    // The belt brings nothing but the tower.
    const Ref<ConveyorBeltSpawner> belt = game->GetConveyorBeltSpawner();
    belt->ClearSpawnTable();
    belt->AddToWeighedSpawnTable({{Assets::Load<DecorationConfig>("MacaronTower"), 1}});
    const Ref<DecorationObject> tower = belt->GetNextDecorationObject();
    ASSERT_TRUE(tower);
    const auto rings = tower->GetComponentsInChildren<ColorizableRenderer>();
    ASSERT_EQ(rings.size(), 3u);
    // Ring and icing are paired by index, so the order in which the tower's children are found has
    // to be the order of the recipes.
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_NE(icings[i].LiquidColor(), Color::White);
        EXPECT_EQ(rings[i]->ColorizationTarget()->properties.GetColor("_OverlayColor1"), icings[i].LiquidColor())
            << "ring " << i;
    }
}

TEST_F(MixCarriedOnward, ABadlyStirredBatterSpecklesTheTowerCarvedFromItAndItsRebuild) {
    steps.Begin(FindChallenge("Sumo"));
    steps.Skip(); // empty tins, as badly stirred as they come
    const auto game = CheckedCast<EtchStackingMiniGame>(steps.Start());
    // Kept for after Leave, when the shapes are read from the step's storage and not from the
    // game.
    const auto step = game->Step();
    player.style = PlayStyle::Careful;
    steps.bots.Play(player, game);
    steps.Leave();

    const auto& shapes = step->GetStorage<EtchBaseStorage>()->SerializableData()->generationResults.at(0).shapes;
    ASSERT_FALSE(shapes.empty());
    for (const SerializedEtchResult& shape : shapes) EXPECT_GT(shape.dirtinessFraction, 0.2f);

    // The assembly stands the rebuilt tower on its turntable.
    steps.Start();
    const auto pieces = Scenes::FindComponents<MaterialDirtinessModifier>();
    ASSERT_EQ(pieces.size(), shapes.size());
    for (const Ref<MaterialDirtinessModifier>& piece : pieces) {
        const Ref<Material> material = piece->Owner()->GetComponent<Renderer>()->SharedMaterial();
        EXPECT_TRUE(material->HasKeyword("_DIRTY_ON"));
        EXPECT_GT(material->GetFloat("_DirtyState"), 0.2f);
    }
}

}
}
