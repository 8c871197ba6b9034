/*
 * Pours, drops and adds ingredients to a spawned tin and checks its volumes, unit counts,
 * spilling, surface and colour. Some tests call AddVolume to set exact amounts at once; others let
 * a held bottle pour or an item fall and then wait. Counts and the surface are read after time has
 * been advanced, so an addition is followed by Frames or Seconds before its effect on them is
 * checked.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/liquids/ColorMixing.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

class MixingLiquids : public MixingTest {
public:
    /// Held in the air, already pouring.
    Ref<MixingIngredientObject> Pour(const Ref<MixingIngredientBase>& item, Vector3 at) {
        const auto bottle = Drop(item, at);
        // Without physics the bottle stays where it was put, so a test can move it by position
        // while it pours.
        bottle->PhysicsBody()->DisablePhysics();
        Frames();
        bottle->Animation()->SetIsHoldingParameter(true);
        bottle->UseBehaviour()->StartUsing(nullptr);
        return bottle;
    }
};

TEST_F(MixingLiquids, UnitsAreCountedWithGrace) {
    const auto tin = SpawnTin();
    // 159 reads as one unit and 160 as two, so at a grace of 0.8 the second unit counts well
    // before a second 100 is in.
    tin->AddVolume(LiquidType::Milk(), 159, 0);
    Frames();
    EXPECT_EQ(tin->GetIngredientAmount(Pantry::Milk(), 0.8f), 1);
    tin->AddVolume(LiquidType::Milk(), 1, 0);
    Frames();
    EXPECT_EQ(tin->GetIngredientAmount(Pantry::Milk(), 0.8f), 2);
    EXPECT_EQ(tin->GetPreviousFrameIngredientAmount(Pantry::Milk(), 0.8f), 1);

    tin->TriggerAddVolumeCooldown(0.5f);
    // The half second of cooldown has not passed, so the flour is refused and milk stays the sole
    // entry.
    tin->AddVolume(LiquidType::Flour(), 10, 0);
    EXPECT_EQ(tin->VolumeAmounts().size(), 1u);
}

TEST_F(MixingLiquids, ATinReceivesWhatTheBottleHeld) {
    const auto tin = SpawnTin();
    const auto bottle = Pour(Pantry::Milk(), {0, 0.85f, 0});
    Seconds(2.8f);
    EXPECT_FALSE(bottle->UseBehaviour()->IsFinished());
    Seconds(1.2f);
    EXPECT_TRUE(bottle->UseBehaviour()->IsFinished());
    EXPECT_NEAR(tin->CurrentVolume(), 100, 1.5f);
}

TEST_F(MixingLiquids, DropsOnTheCounterHoldUpNoneBoundForTheTin) {
    Spawn("{layer: 9, BoxCollider: {size: [9, 1, 9], center: [0, -0.5, 0]}}");
    const auto tin = SpawnTin();
    const auto bottle = Pour(Pantry::Milk(), {1.5f, 0.85f, 0});
    // What falls in this second and a half is lost to the tin, so about 50 of the bottle's 100 is
    // left for it.
    Seconds(1.5f);
    EXPECT_EQ(tin->CurrentVolume(), 0);
    bottle->Owner()->SetPosition({0, 0.85f, 0});
    Seconds(2.5f);
    EXPECT_NEAR(tin->CurrentVolume(), 50, 3);
}

TEST_F(MixingLiquids, AYolkDissolvesButABottleCountsAsASolid) {
    const auto tin = SpawnTin();
    const auto yolk = Drop(Unpacked::Egg_Unpacked(), {-0.2f, 0.7f, 0});
    const auto bottle = Drop(Pantry::Milk(), {0.2f, 0.7f, 0});
    Seconds(1);
    // The handle tests false because the dissolved yolk's object is gone; its egg lives on as a
    // count in the tin.
    EXPECT_FALSE(yolk);
    EXPECT_EQ(tin->GetIngredientAmount(Pantry::Egg(), 0.8f), 1);
    EXPECT_EQ(tin->SolidIngredientsInVolume(), std::vector{bottle});
    EXPECT_EQ(bottle->IntersectingVolume(), tin);

    bottle->Owner()->SetPosition({3, 1, 0});
    Frames(2);
    EXPECT_FALSE(bottle->IntersectingVolume());
}

TEST_F(MixingLiquids, AnOverfullTinSpillsDownToItsRimAndNeverBelowNothing) {
    const auto tin = SpawnTin();
    tin->AddVolume(LiquidType::Milk(), 2 * tin->ContainerVolume(), 0);
    Seconds(3);
    EXPECT_NEAR(tin->CurrentVolumeFraction(), 1, 0.05f);

    // Rice stays in, so there is less to spill than there is too much.
    tin->AddVolume(LiquidType::Rice(), 2 * tin->ContainerVolume(), 0);
    Seconds(1);
    // About one tinful of milk and two of rice are two tinfuls over, yet one of milk is all that
    // can leave. Milk stops at 0 and the rice keeps the volume at two.
    EXPECT_EQ(tin->GetVolumeSize(LiquidType::Milk()), 0);
    EXPECT_EQ(tin->CurrentVolume(), 2 * tin->ContainerVolume());
}

TEST_F(MixingLiquids, TheSurfaceSloshesSettlesAndTakesTheMeanColour) {
    const auto tin = SpawnTin();
    LiquidSurface& surface = *tin->Surface();
    tin->AddVolume(LiquidType::Milk(), 150, 0);
    tin->AddVolume(LiquidType::Egg(), 50, 0);
    Seconds(4);
    EXPECT_NEAR(surface.GetLeftHeight(), tin->CurrentVolumeHeight(), 0.002f);
    // Colours are weighted by volume: milk is 150 of 200, or 0.75, with a blue of 1, and egg is
    // the other 0.25.
    EXPECT_NEAR(surface.CurrentColor().b, 0.75f + 0.25f * LiquidType::Egg()->Color().b, 0.01f);

    surface.AddForce({0.4f, 0, 0});
    Frames(4);
    EXPECT_GT(surface.GetRightHeight(), surface.GetLeftHeight() + 0.03f);
}

TEST_F(MixingLiquids, ColouringsMixLikePaint) {
    const struct {
        Ref<LiquidType> first, second;
        const char* expected;
    } cases[] = {
        {LiquidType::Coloring_Yellow(), LiquidType::Coloring_Blue(), "#3DBE5A"},
        {LiquidType::Coloring_Red(), LiquidType::Coloring_Yellow(), "#FF8A24"},
        {LiquidType::Coloring_Blue(), LiquidType::Coloring_Red(), "#9446C4"},
        {LiquidType::Coloring_White(), LiquidType::Coloring_Black(), "#808080"},
    };
    const auto tin = SpawnTin("ColorTin");
    EXPECT_FALSE(tin->HasAddedAnyIngredients());
    for (const auto& [first, second, expected] : cases) {
        // The tin is not emptied between cases, so its colour has to follow the latest drops. Of
        // the last ten, five are of each colouring, which fits an even grey for white and black.
        for (int drop = 0; drop < 15; ++drop) tin->AddVolume(drop < 10 ? first : second, 1, 0);
        Frames();
        EXPECT_LT(
            ColourDistance(Color32::From(tin->Surface()->CurrentColor()), Color32::From(*Color::FromHex(expected))), 25)
            << expected;
    }
    EXPECT_TRUE(tin->HasAddedAnyIngredients());
    EXPECT_NEAR(ColourDistance({0, 0, 0}, {255, 255, 255}), 764.8f, 0.1f);
}

TEST_F(MixingLiquids, APureBlackHistoryStillHasAColour) {
    AddContent(
        "Enum Inks: {base: LiquidTypes, items: {ColorMixingLiquidType Ink: {color: '#000000', addsSaturation: true}}}");
    const std::vector history(10, Assets::Load<LiquidType>("Ink"));
    const Color color = MixColorHistory(history, *Assets::Load<Texture>("ColorChart"));
    // Black has no brightness, so a saturation worked out by dividing by it would not be finite.
    EXPECT_TRUE(IsFinite(color.ToVector()));
}

}

}
