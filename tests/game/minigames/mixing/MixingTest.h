#pragma once

#include "engine/scene/Scene.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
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

}
