#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
#include "game/minigames/mixing/results/MixingIngredientsStorage.h"
#include "game/minigames/mixing/results/MixingResult.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {

using Pantry = MixingIngredientBase::Shelf;
using Unpacked = MixingIngredientBase::Unpacked;

/// The booted game with no scene, for trying the parts of mixing by themselves.
class MixingTest : public StepTest {
public:
    Ref<DynamicLiquidVolume> SpawnTin(const std::string& name = "PlainTin") {
        const auto volume = Spawn("use: " + name)->GetComponent<DynamicLiquidVolume>();
        Frames();
        return volume;
    }

    static Ref<MixingIngredientObject> Drop(const Ref<MixingIngredientBase>& item, Vector3 from) {
        const auto object = item->GetIngredientInstance();
        object->Owner()->SetPosition(from);
        return object;
    }

    static std::vector<Ref<MixingIngredientObject>> Ingredients() {
        return Scenes::FindComponents<MixingIngredientObject>();
    }
};

/// A game that makes the layers of a cake, played as a step of a challenge: the cake made of what it stores.
class CakeStepTest : public MixingTest {
public:
    Ref<GeneratedCake> Rebuild() {
        const auto& results = rebuilds.emplace_back(std::make_shared<SequenceGenerationResults>("Rebuilt"));
        step->DataStorage()->GenerateResults(step, results);
        return results->GetResultsForStep(step).at(0)->GetComponent<GeneratedCake>();
    }

    /// Writes the step's record to JSON and reads it back, and hands back the JSON. The cake rebuilt from it must
    /// have the same layers, each of the same shape.
    std::string ExpectTheSameCakeFromItsJson(const Ref<GeneratedCake>& cake) {
        const std::string json = step->DataStorage()->ToJsonRecord().value();
        EXPECT_TRUE(step->DataStorage()->ParseJsonRecord(json).IsSuccess()) << json;
        const auto again = Rebuild();
        EXPECT_EQ(again->CakeLayers().size(), cake->CakeLayers().size());
        const auto shape = [](const Ref<IGeneratedCakeLayer>& layer) {
            return layer->GetSceneObject()->Find("Sponge")->GetComponent<MeshRenderer>()->mesh->Data().positions;
        };
        for (size_t i = 0; i < std::min(again->CakeLayers().size(), cake->CakeLayers().size()); ++i) {
            EXPECT_EQ(again->CakeLayers()[i]->GetGuid(), cake->CakeLayers()[i]->GetGuid());
            EXPECT_TRUE(shape(again->CakeLayers()[i]) == shape(cake->CakeLayers()[i])) << i;
        }
        return json;
    }

    Ref<MiniGameSequenceStep> step;
    std::vector<std::shared_ptr<SequenceGenerationResults>> rebuilds;
};

/// A game that mixes in tins, played as a step of a challenge: the layers it stores, and the cake made of them.
class MixingStepTest : public CakeStepTest {
public:
    /// Lets the bot play the started game out in that style, and leaves the step.
    const std::vector<MixingResult>& PlayOut(const Ref<MiniGameBase>& game, PlayStyle style) {
        player.style = style;
        steps.bots.Play(player, game);
        return Leave();
    }

    const std::vector<MixingResult>& Leave() {
        steps.Leave();
        return step->GetStorage<MixingIngredientsStorage>()->SerializableData()->Results();
    }
};

}
