#pragma once

#include "framework/assets/AssetReference.h"
#include "game/minigames/mixing/liquids/LiquidType.h"
#include "generated/DaruRidedIngredients.h"
#include "generated/MariachiIngredients.h"
#include "generated/PetitDejeunerIngredients.h"
#include "generated/ShelfIngredients.h"
#include "generated/SpaceIngredients.h"
#include "generated/UnpackedIngredients.h"

namespace Corvane::Project {

class MixingIngredientObject;

enum class IngredientType { Solid, Liquid };

/// What an ingredient counts as, and the template that its objects are made from.
class MixingIngredientBase : public EnumItem, public EnumAccessors<MixingIngredientBase> {
public:
    using Shelf = ShelfIngredientsAccessors<MixingIngredientBase>;
    using Unpacked = UnpackedIngredientsAccessors<MixingIngredientBase>;
    using Mariachi = MariachiIngredientsAccessors<MixingIngredientBase>;
    using Space = SpaceIngredientsAccessors<MixingIngredientBase>;
    using PetitDejeuner = PetitDejeunerIngredientsAccessors<MixingIngredientBase>;
    using DaruRided = DaruRidedIngredientsAccessors<MixingIngredientBase>;

    static void Reflect(TypeBuilder<MixingIngredientBase>& type);
    void OnValidate(Validation& validation) override;

    virtual Project::IngredientType IngredientType() const { return IngredientType::Solid; }
    virtual Ref<Project::LiquidType> LiquidType() const { return nullptr; }
    /// The volume of one unit in a recipe.
    virtual float LiquidAmount() const { return 0; }
    /// What a recipe that lists it really asks for.
    virtual Ref<MixingIngredientBase> RecipeIngredient() { return this; }
    bool IsLiquid() const { return IngredientType() == IngredientType::Liquid; }

    const AssetReferenceGameObject& Prefab() const { return prefab; }
    /// A new object of it, at the root of the active scene.
    Ref<MixingIngredientObject> GetIngredientInstance();

private:
    AssetReferenceGameObject prefab;
};

/// One that stands on a shelf and that a recipe can list. A plain one is a solid that counts as itself.
class ShelfMixingIngredient : public MixingIngredientBase {
public:
    static void Reflect(TypeBuilder<ShelfMixingIngredient>& type);

    const std::string& IngredientName() const { return ingredientName; }
    const AssetReferenceSprite& ClipboardSprite() const { return clipboardSprite; }

private:
    std::string ingredientName;
    AssetReferenceSprite clipboardSprite;
};

/// A bottle or a bag.
class PourableMixingIngredient : public ShelfMixingIngredient {
public:
    static void Reflect(TypeBuilder<PourableMixingIngredient>& type);

    Project::IngredientType IngredientType() const override { return IngredientType::Liquid; }
    Ref<Project::LiquidType> LiquidType() const override { return liquidType; }
    float LiquidAmount() const override { return volumeSize; }

private:
    Ref<Project::LiquidType> liquidType;
    float volumeSize = 100;
};

/// What comes out of a wrapping.
class UnpackedMixingIngredient : public MixingIngredientBase {
public:
    static void Reflect(TypeBuilder<UnpackedMixingIngredient>& type);

    Project::IngredientType IngredientType() const override { return ingredientType; }
    Ref<Project::LiquidType> LiquidType() const override { return IsLiquid() ? liquidType : nullptr; }
    float LiquidAmount() const override { return liquidAmount; }

private:
    Project::IngredientType ingredientType = IngredientType::Solid;
    Ref<Project::LiquidType> liquidType;
    float liquidAmount = 0;
};

/// One in a wrapping or a shell. It is a solid itself, whatever it holds.
class PackedMixingIngredient : public ShelfMixingIngredient {
public:
    static void Reflect(TypeBuilder<PackedMixingIngredient>& type);

    const Ref<UnpackedMixingIngredient>& UnpackedIngredient() const { return unpackedIngredient; }
    Ref<MixingIngredientBase> RecipeIngredient() override { return unpackedIngredient; }

private:
    Ref<UnpackedMixingIngredient> unpackedIngredient;
};

class MixingIngredients : public Enum<MixingIngredientBase> {};

/// A line of a recipe. Content writes `[Milk, 2]`.
struct IngredientAmount {
    static void Reflect(TypeBuilder<IngredientAmount>& type);

    /// Empty when the line came from a save or a peer and names an ingredient that this build lacks.
    Ref<MixingIngredientBase> RecipeIngredient() const { return ingredient ? ingredient->RecipeIngredient() : nullptr; }

    Ref<ShelfMixingIngredient> ingredient;
    int requiredAmount = 0;
};

/// How many pieces of a solid lie in a tin.
struct SolidMixingIngredientAmount {
    static void Reflect(TypeBuilder<SolidMixingIngredientAmount>& type);

    Ref<MixingIngredientBase> mixingIngredient;
    int amount = 1;
};

}
