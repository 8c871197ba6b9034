#pragma once

#include "engine/core/FunctionRef.h"
#include "tests/playtest/Player.h"

namespace Corvane::Project {

class MixingIngredientBase;
class MixingIngredientObject;

/// Waits for one that stands on the shelf, unused.
Ref<MixingIngredientObject> FindOnShelf(Player& player, FunctionRef<bool(const Ref<MixingIngredientBase>&)> isWanted);
Ref<MixingIngredientObject> FindOnShelf(Player& player, const Ref<MixingIngredientBase>& wanted);

}
