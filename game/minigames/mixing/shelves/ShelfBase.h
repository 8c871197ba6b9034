#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/scene/Component.h"
#include "game/minigames/mixing/recipes/MixingRecipe.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class ShelfController;
class ShelfSlot;

/// Slides a recipe's ingredients in, and whatever has not ended in the tin out again.
class ShelfBase : public Component {
public:
    static void Reflect(TypeBuilder<ShelfBase>& type);

    const Ref<ShelfTypeBase>& Type() const { return type; }
    virtual void Initialize(Ref<ShelfController> controller) { shelfController = std::move(controller); }
    /// Throws when the recipe's settings are those of another kind of shelf.
    void Populate(Ref<const MixingRecipe> newRecipe);
    /// Puts another of that ingredient in the slot.
    virtual void Replenish(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot) = 0;
    /// Makes an object its own, to be cleared with the rest.
    void RegisterIngredient(const Ref<MixingIngredientObject>& newIngredient);
    /// Nothing that it had is replaced after this.
    void Clear();
    /// One for each object, in order.
    std::vector<Ref<MixingIngredientBase>> GetSpawnedIngredients() const;

    SafeEvent<Ref<MixingIngredientObject>> IngredientObjectRegisteredEvent;

protected:
    virtual void OnPopulate() = 0;
    void OnDestroy() override;

    template <class Items> const Items& Settings() const {
        if (const auto* items = dynamic_cast<const Items*>(recipe->Shelf().settings.get())) return *items;
        throw ArgumentError("{} takes {}, which the recipe doesn't have", Describe(), ShortTypeName(typeid(Items)));
    }
    void InitializeSlots(const std::vector<Ref<ShelfSlot>>& slots) const;
    /// Makes one and stands it in the slot. If it `replenishes`, it will ask for its own replacement.
    Ref<MixingIngredientObject> Spawn(const Ref<MixingIngredientBase>& ingredient, const Ref<ShelfSlot>& slot,
                                      bool replenishes);
    /// It becomes grabbable on arrival, and then `onArrived` runs.
    void SlideIn(const Ref<MixingIngredientObject>& object, float delay, Action<> onArrived = nullptr);
    void PlayReplenishSound() const { replenishSound.Play(Owner()); }

    Ref<const MixingRecipe> recipe;

private:
    void AnimateIngredients(bool isInAnimation);
    void SlideOut(const Ref<MixingIngredientObject>& object, float delay);
    void Track(Tween tween);

    Ref<ShelfTypeBase> type;
    AudioPlayableOneShot slideInSound, slideOutSound, slideInColorSound, slideOutColorSound, replenishSound;
    AssetReferenceGameObject spawnParticlePrefab;

    Ref<ShelfController> shelfController;
    std::vector<Ref<MixingIngredientObject>> currentInstances;
    std::vector<Tween> activeTweens;
};

}
