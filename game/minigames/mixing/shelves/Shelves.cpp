/*
 * Fills two kinds of shelf with ingredients. The fixed shelf centres each listed row in a set of
 * slots chosen by the row's parity, while the random shelf starts from the recipe's required
 * items, tops up with extras and shuffles the lot. Both hand their slots to InitializeSlots in
 * Initialize, and both create their items through Spawn, whether populating or replenishing.
 */
#include "game/minigames/mixing/shelves/Shelves.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/shelves/ShelfSlot.h"

namespace Corvane::Project {

void FixedDoubleShelf::Reflect(TypeBuilder<FixedDoubleShelf>& type) {
    using Self = FixedDoubleShelf;
    type.Base<ShelfBase>().Field("evenTopSlots", &Self::evenTopSlots).Field("oddTopSlots", &Self::oddTopSlots);
    type.Field("evenBottomSlots", &Self::evenBottomSlots).Field("oddBottomSlots", &Self::oddBottomSlots);
}

void FixedDoubleShelf::Initialize(Ref<ShelfController> controller) {
    ShelfBase::Initialize(std::move(controller));
    // A slot that is in both an even and an odd set goes through InitializeSlots once for each.
    for (const Slots& slots : {evenTopSlots, oddTopSlots, evenBottomSlots, oddBottomSlots}) InitializeSlots(slots);
}

void FixedDoubleShelf::OnPopulate() {
    const FixedShelfItems& items = Settings<FixedShelfItems>();
    FillShelfCentered(items.topShelf, evenTopSlots, oddTopSlots);
    FillShelfCentered(items.bottomShelf, evenBottomSlots, oddBottomSlots);
}

void FixedDoubleShelf::FillShelfCentered(const std::vector<Ref<ShelfMixingIngredient>>& ingredients,
                                         const Slots& evenSlots, const Slots& oddSlots) {
    // An odd row has an ingredient in the middle and an even row has a gap there, hence the two
    // sets. A row of none counts as even and spawns nothing.
    const Slots& slots = ingredients.size() % 2 == 1 ? oddSlots : evenSlots;
    // A row that is too long stays empty as a whole, while the other row is still filled. This
    // also keeps the unsigned subtraction below from wrapping.
    if (slots.size() < ingredients.size()) {
        return Log::Info("To many slots used on {}. {} instead of max {}", Owner()->Name(), ingredients.size(),
                         slots.size());
    }
    // Three ingredients in five slots start at index 1 and leave one slot free on either side. If
    // the difference is odd, the spare slot is on the right.
    const size_t first = (slots.size() - ingredients.size()) / 2;
    for (size_t i = 0; i < ingredients.size(); ++i) Spawn(ingredients[i], slots[first + i], false);
}

void FixedDoubleShelf::Replenish(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot) {
    Spawn(ingredient, slot, true);
    PlayReplenishSound();
}

void RandomShelf::Reflect(TypeBuilder<RandomShelf>& type) {
    type.Base<ShelfBase>().Field("slots", &RandomShelf::slots).Required();
}

void RandomShelf::Initialize(Ref<ShelfController> controller) {
    ShelfBase::Initialize(std::move(controller));
    InitializeSlots(slots);
}

void RandomShelf::OnPopulate() {
    const auto& extras = Settings<RandomShelfItems>().extraIngredients;
    std::vector<Ref<ShelfMixingIngredient>> ingredients;
    for (const IngredientAmount& item : recipe->RequiredItems()) {
        // An amount of 0 or less still puts one on the shelf.
        ingredients.insert(ingredients.end(), size_t(std::max(1, item.requiredAmount)), item.ingredient);
    }
    if (ingredients.size() > slots.size()) return Log::Error("Too many required ingredients for the amount of slots");

    // Every extra comes once before any comes twice. Without extras the last slots stay empty.
    while (!extras.empty() && ingredients.size() < slots.size()) {
        // With six slots, three required items and two extras, the first pass adds both extras and
        // the second adds one of them at random.
        auto shuffledExtraPool = extras;
        Random::Shared().Shuffle(shuffledExtraPool);
        std::ranges::copy(shuffledExtraPool | std::views::take(slots.size() - ingredients.size()),
                          std::back_inserter(ingredients));
    }
    // Until here the required items come first, so without this they would fill the leftmost
    // entries of the slot list.
    Random::Shared().Shuffle(ingredients);
    for (size_t i = 0; i < ingredients.size(); ++i) Spawn(ingredients[i], slots[i], true);
}

void RandomShelf::Replenish(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot) {
    const Ref<MixingIngredientObject> object = Spawn(ingredient, slot, true);
    // The callback reads the object's position when it runs, so the particles appear where the
    // object is by then.
    SlideIn(object, 0, {slot, [slot, object] { slot->TriggerSpawnParticles(object->Owner()); }});
    PlayReplenishSound();
}

}
