#pragma once

#include "game/minigames/mixing/shelves/ShelfBase.h"

namespace Corvane::Project {

/// Two rows that hold exactly what the recipe lists, centred, and are never refilled.
class FixedDoubleShelf : public ShelfBase {
public:
    static void Reflect(TypeBuilder<FixedDoubleShelf>& type);

    void Initialize(Ref<ShelfController> controller) override;
    void Replenish(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot) override;

private:
    using Slots = std::vector<Ref<ShelfSlot>>;

    void OnPopulate() override;
    void FillShelfCentered(const std::vector<Ref<ShelfMixingIngredient>>& ingredients, const Slots& evenSlots,
                           const Slots& oddSlots);

    /// Left to right. A row has one set for an even number of ingredients and one for an odd number.
    Slots evenTopSlots, oddTopSlots, evenBottomSlots, oddBottomSlots;
};

/// The recipe's ingredients and some extras, shuffled. What is taken is replaced.
class RandomShelf : public ShelfBase {
public:
    static void Reflect(TypeBuilder<RandomShelf>& type);

    void Initialize(Ref<ShelfController> controller) override;
    void Replenish(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot) override;

private:
    void OnPopulate() override;

    std::vector<Ref<ShelfSlot>> slots;
};

}
