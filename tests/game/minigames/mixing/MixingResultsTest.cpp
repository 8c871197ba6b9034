/*
 * Checks what a mixing record holds and what is built from it. Tests fill layers of a shared set
 * of results by hand or from a tin, then read the counts, judge them against a goal, or pass them
 * to a generator that makes a cake, a colour output or a dirtiness output. The fixture starts a
 * challenge first, because generation files its results under the session's current step.
 * Generated results pile up in one member for the length of a test, and the newest is the one
 * handed back.
 */
#include "engine/assets/Assets.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/generators/CakeMixingGenerators.h"
#include "game/minigames/mixing/goals/MixingGoals.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"
#include "game/minigames/mixing/results/TinMeasurement.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGameConfig.h"
#include "tests/game/minigames/mixing/MixingTest.h"

namespace Corvane::Project {
namespace {

class MixingRecords : public MixingTest {
public:
    MixingRecords() { steps.Begin(FindChallenge("Mixing_Mariachi")); }

    /// The first recipe is one each of milk, flour, egg and butter.
    MixingResult& Layer(int index = 0) { return *mixes->GetResult(index); }

    // Fills layer 0 to match its recipe, with the egg as 60 of liquid and the butter as a solid.
    // The baked flag matters too: a layer without it gives its default colour in
    // HandOnColoursAndDirt.
    void MixPerfectly() {
        Layer().AddLiquid({LiquidType::Milk(), 100});
        Layer().AddLiquid({LiquidType::Flour(), 100});
        Layer().AddLiquid({LiquidType::Egg(), 60});
        Layer().AddSolid(Unpacked::Butter_Unpacked());
        Layer().SetCompletionRatios(3, 1, 3, 1);
        Layer().SetSolidsFillRatio(1);
        Layer().SetFillRatio(1);
        Layer().SetHasBakedLayer(true);
    }

    template <class T> Ref<T> Generate(const Ref<MixingResultGenerator>& generator) {
        // The storage lasts for this call alone, so the component handed back must not depend on
        // it afterwards.
        MixingIngredientsStorage storage;
        storage.StoreMixingResults(mixes);
        generator->GenerateResult(storage, Session()->CurrentStep(), &results);
        return results.GetResultsForStep(Session()->CurrentStep()).back()->GetComponent<T>();
    }

    // Declared before the mixes because members are initialised in this order, and the mixes take
    // their recipes from it.
    Ref<MixingIngredientsMiniGameConfig> config = Assets::Load<MixingIngredientsMiniGameConfig>("Mixing_Mariachi");
    std::shared_ptr<MixingResults> mixes = std::make_shared<MixingResults>(0.8f, config->LayerRecipes());
    SequenceGenerationResults results{"Results"};
};

TEST_F(MixingRecords, CountWhatIsWrongAndWhatIsTooMuch) {
    MixPerfectly();
    EXPECT_TRUE(Layer().IsPerfectMix());
    // The egg is listed in its shell, but lies in the tin as a liquid.
    EXPECT_EQ(Layer().GetLiquidPackageFillRatio(), 1);
    EXPECT_EQ(Layer().GetIncorrectIngredientCount(true), 0);

    Layer(1).AddLiquid({LiquidType::Egg(), 240});
    Layer(1).AddLiquid({LiquidType::Rice(), 900});
    for (int i = 0; i < 3; ++i) Layer(1).AddSolid(Pantry::Eggplant());
    EXPECT_TRUE(Layer(1).HasIncorrectIngredient());
    EXPECT_EQ(Layer(1).GetIncorrectIngredientCount(false), 4);
    EXPECT_EQ(Layer(1).GetIncorrectIngredientCount(true), 6);

    // A new result holds nothing, so the ratio has to be 0 and not a division of zero by zero.
    EXPECT_EQ(MixingResult().GetWrongIngredientRatio(), 0);
    // An index past the layers gives null and logs one error, which the next line collects.
    EXPECT_FALSE(mixes->GetResult(3));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(MixingRecords, KeepWhatTheTinHeldWhenItWasStored) {
    const auto tin = SpawnTin();
    tin->AddVolume(LiquidType::Milk(), 100, 0);
    RecordTinContents(Layer(), *tin);
    // Emptying the tin after recording shows that the record holds its own amounts and does not
    // read the tin later.
    tin->EmptyVolumes();
    EXPECT_EQ(Layer().IngredientCount(Pantry::Milk()), 1);
}

TEST_F(MixingRecords, UnknownItemsAndMissingLayersStillRebuild) {
    Layer().AddLiquid({nullptr, 50});
    Layer().AddSolid(nullptr);
    EXPECT_FALSE(Layer().HasIncorrectIngredient());
    EXPECT_EQ(Layer().GetIncorrectIngredientCount(true), 0);

    // These results are made from no recipes, yet every generator in the list must add a result,
    // and the cake ones a cake of one layer.
    mixes = std::make_shared<MixingResults>();
    for (const auto& generator : MixingResultGenerator::Values()->Items()) {
        const auto cake = Generate<GeneratedCake>(generator);
        if (generator.Is<CakeMixingResultGenerator>()) EXPECT_EQ(cake->CakeLayers().size(), 1u) << generator->Name();
    }
    EXPECT_EQ(results.GetResultsForStep(Session()->CurrentStep()).size(),
              MixingResultGenerator::Values()->Items().size());

    MixingIngredientsStorage storage;
    EXPECT_TRUE(storage.ParseJsonRecord(R"({"results":[{"ingredientCompletionRatio":-1e30}]})")
                    .HasError<RejectedRecordError>());
}

TEST_F(MixingRecords, ShapeTheirLayers) {
    const DeformationCakeGeneratorLayerSettings settings{.maximumBulge = 0.2f, .maximumTwist = 40};
    MixPerfectly();
    Layer().SetSolidsFillRatio(1.2f);
    auto layer = DeformedCakeMixingResultGenerator().ShapeLayer(Layer(), settings);
    EXPECT_FLOAT_EQ(layer.heightScale, 1);
    EXPECT_EQ(layer.twist, 0);

    Layer().SetSolidsFillRatio(0.5f);
    layer = DeformedCakeMixingResultGenerator().ShapeLayer(Layer(), settings);
    // Half the solids are missing, so the bulge is 0.5 of the 0.2 maximum, or 0.1, while the
    // height drops by 0.15.
    EXPECT_FLOAT_EQ(layer.heightScale, 0.85f);
    EXPECT_FLOAT_EQ(layer.bulge, 0.1f);
    EXPECT_NE(layer.twist, 0);

    Layer().AddSolid(Pantry::Eggplant());
    layer = SphereCakeMixingResultGenerator().ShapeLayer(Layer(), settings);
    EXPECT_FLOAT_EQ(layer.widthScale, 0.925f);
    EXPECT_FLOAT_EQ(layer.noise, 0.25f);
    EXPECT_EQ(layer.twist, 0);
}

TEST_F(MixingRecords, OddmentsStickOutOfTheirOwnLayer) {
    MixPerfectly();
    Layer().AddSolid(MixingIngredientBase::Mariachi::Tuxedo());
    const auto cake = Generate<GeneratedCake>(MixingResultGenerator::MariachiMixingGenerator());
    // The base, and the two halves of the hat, which come from one tin that was never baked.
    ASSERT_EQ(cake->CakeLayers().size(), 3u);
    // Both halves come from one mix, so an identity taken from the mix alone would be the same for
    // the two.
    EXPECT_NE(cake->CakeLayers()[1]->GetGuid(), cake->CakeLayers()[2]->GetGuid());

    const Ref<SceneObject> tuxedo = cake->CakeLayers()[0]->GetSceneObject()->FindDescendant("BakedInTuxedo");
    ASSERT_TRUE(tuxedo);
    EXPECT_NEAR(tuxedo->Position().z, -0.55f, 0.04f);
    EXPECT_FALSE(cake->Owner()->FindDescendant("BakedInEggplant"));
}

TEST_F(MixingRecords, HandOnColoursAndDirt) {
    MixPerfectly();
    Layer().SetColor({0, 0, 1});
    // Layer 1 is given red but never baked, so slot 2 must show its default and not red.
    Layer(1).SetColor({1, 0, 0});
    const auto colors = Generate<ColorOutputManager>(MixingResultGenerator::ParisColorMixingGenerator());
    EXPECT_EQ(colors->GetColorForSlot(ColorSlot::Slot1), (Color{0, 0, 1}));
    EXPECT_EQ(colors->GetColorForSlot(ColorSlot::Slot2), Color::FromHex("#F0527A")) << "unbaked, so its default";
    EXPECT_EQ(colors->GetColorForSlot(ColorSlot::Slot8), Color::White);

    Layer().AddLiquid({LiquidType::Rice(), 5});
    const auto dirt =
        Generate<MixConsistencyOutputManager>(MixingResultGenerator::SumoConsistencyMixingResultGenerator());
    const auto sponge = Spawn("{MeshRenderer: {mesh: RoundSponge, material: Sponge}, MaterialDirtinessModifier: .}");
    dirt->ApplyOutputToObject(0, sponge);
    // The 5 of rice is the one flaw in an otherwise perfect mix, and it brings the dirtiness to a
    // third. Recipe 1, with a colour but no ingredients, gives a half.
    EXPECT_FLOAT_EQ(sponge->GetComponent<MaterialDirtinessModifier>()->DirtinessFraction(), 1.0f / 3);
    EXPECT_FLOAT_EQ(dirt->GetDirtinessFactorForRecipeIndex(1), 0.5f);
}

TEST_F(MixingRecords, CountUnitsOfSeveralIngredientsTogetherForAGoal) {
    AddContent(R"(
MixingIngredientCountBakingGoalConfig ThreeUnits:
  targetProgressCondition: GreaterOrEqual
  targetProgress: 1
  mixingIngredients: [Milk, Egg_Splashing, Eggplant]
  condition: Equal
  requiredIngredientAmount: 3
)");
    const auto goal = Assets::Load<MixingIngredientCountBakingGoalConfig>("ThreeUnits");
    // Two and a half bottles of milk are two, with the egg three.
    Layer().AddLiquid({LiquidType::Milk(), 250});
    // The goal lists Egg_Splashing, yet plain egg liquid counts towards it.
    Layer().AddLiquid({LiquidType::Egg(), 60});
    EXPECT_TRUE(goal->Passes(Layer()));
    // This makes four, and the condition is Equal, so going over the amount fails as well.
    Layer().AddSolid(Pantry::Eggplant());
    EXPECT_FALSE(goal->Passes(Layer()));
}

TEST(MixingColorCheck, HuesMatchAcrossTheWrap) {
    const auto matches = [](float hue, float target) {
        return ColorCheck{.doesColorHueMatch = BoolCondition::True, .colorHue = target}.Passes(
            Color::FromHsv({hue, 1, 1}));
    };
    // A target of -0.25 is one turn below 0.75, and 1.25 is one turn above 0.25, so both pairs
    // name the same hue.
    EXPECT_TRUE(matches(0.75f, -0.25f));
    EXPECT_TRUE(matches(0.25f, 1.25f));
    EXPECT_FALSE(matches(0.25f, -0.75f));
}

}

}
