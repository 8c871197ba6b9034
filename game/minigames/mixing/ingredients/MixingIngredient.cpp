/*
 * Registers the fields of the ingredient types, checks each ingredient's setup and makes scene
 * objects from it. An object made here gets its config here too, which is how the colouring and
 * the liquid volumes learn what it is.
 */
#include "game/minigames/mixing/ingredients/MixingIngredient.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"

namespace Corvane::Project {

void MixingIngredientBase::Reflect(TypeBuilder<MixingIngredientBase>& type) {
    type.Base<EnumItem>().Field("prefab", &MixingIngredientBase::prefab);
}

void MixingIngredientBase::OnValidate(Validation& validation) {
    validation.Expect(prefab.IsValid(), "it needs a prefab");
    // The check goes through the virtual getters, so it covers the subclasses too. An unpacked
    // liquid starts at volume 0 and fails until content sets one. Counting units in a liquid
    // volume divides by this amount, so 0 must not get through.
    validation.Expect(!IsLiquid() || (LiquidType() && LiquidAmount() > 0),
                      "a liquid needs a type and a volume above 0");
}

Ref<MixingIngredientObject> MixingIngredientBase::GetIngredientInstance() {
    const Ref<MixingIngredientObject> instance = Instantiate(prefab.Get<MixingIngredientObject>());
    // The object has no config until this call, so code that runs during Instantiate can't read it
    // yet.
    instance->Initialize(this);
    return instance;
}

void ShelfMixingIngredient::Reflect(TypeBuilder<ShelfMixingIngredient>& type) {
    type.Base<MixingIngredientBase>().Field("ingredientName", &ShelfMixingIngredient::ingredientName);
    type.Field("clipboardSprite", &ShelfMixingIngredient::clipboardSprite);
}

void PourableMixingIngredient::Reflect(TypeBuilder<PourableMixingIngredient>& type) {
    type.Base<ShelfMixingIngredient>().Field("liquidType", &PourableMixingIngredient::liquidType);
    type.Field("volumeSize", &PourableMixingIngredient::volumeSize);
}

void UnpackedMixingIngredient::Reflect(TypeBuilder<UnpackedMixingIngredient>& type) {
    using Self = UnpackedMixingIngredient;
    type.Base<MixingIngredientBase>().Field("ingredientType", &Self::ingredientType);
    type.Field("liquidType", &Self::liquidType).Field("liquidAmount", &Self::liquidAmount);
}

void PackedMixingIngredient::Reflect(TypeBuilder<PackedMixingIngredient>& type) {
    // Required because RecipeIngredient() hands this out as the content, and GetIngredientAmount
    // uses the result without a null check.
    type.Base<ShelfMixingIngredient>()
        .Field("unpackedIngredient", &PackedMixingIngredient::unpackedIngredient)
        .Required();
}

void IngredientAmount::Reflect(TypeBuilder<IngredientAmount>& type) {
    type.Record().Field("ingredient", &IngredientAmount::ingredient).Required();
    type.Field("requiredAmount", &IngredientAmount::requiredAmount);
}

void SolidMixingIngredientAmount::Reflect(TypeBuilder<SolidMixingIngredientAmount>& type) {
    type.Record().Field("mixingIngredient", &SolidMixingIngredientAmount::mixingIngredient);
    // An entry without an amount stands for one piece.
    type.Field("amount", &SolidMixingIngredientAmount::amount);
}

}
