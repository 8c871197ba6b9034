#pragma once

#include "engine/text/Localization.h"
#include "game/minigames/mixing/ingredients/MixingIngredient.h"
#include "game/minigames/mixing/shelves/ShelfData.h"

namespace Corvane::Project {

/// What the results and the clipboard need of a layer's recipe, in any of the games.
class IMixingRecipe {
public:
    virtual ~IMixingRecipe() = default;
    virtual const std::vector<IngredientAmount>& RequiredItems() const = 0;
    virtual bool UseColorMixingClipboard() const = 0;
    virtual Color TargetColor() const = 0;
    virtual Ref<Sprite> TargetSprite() const = 0;
    /// Labels the slider "continue" although this is no colour layer.
    virtual bool ForceColorMixingSlider() const = 0;
};

/// A list of ingredients. Configs hold recipes by value, and everyone else by `Ref`.
class MixingRecipeBase : public Object {
public:
    static void Reflect(TypeBuilder<MixingRecipeBase>& type);

    virtual const std::vector<IngredientAmount>& RequiredItems() const { return requiredItems; }
    /// All the liquid that it asks for.
    float GetRecipeVolume() const;
    /// How many units of that kind it asks for.
    int GetRequiredUnits(IngredientType kind) const;

private:
    std::vector<IngredientAmount> requiredItems;
};

/// One layer of the shelf game or the conveyor game.
class MixingRecipe : public MixingRecipeBase, public IMixingRecipe {
public:
    static void Reflect(TypeBuilder<MixingRecipe>& type);

    const std::vector<IngredientAmount>& RequiredItems() const override { return MixingRecipeBase::RequiredItems(); }
    const AssetReferenceGameObject& TinPrefab() const { return tinPrefab; }
    const ShelfData& Shelf() const { return shelf; }
    /// On the conveyor, the seconds until the next tin.
    float SpawnInterval() const { return spawnInterval; }

    bool UseColorMixingClipboard() const override { return useColorMixingClipboard; }
    Color TargetColor() const override { return targetColor; }
    Ref<Sprite> TargetSprite() const override { return targetSprite; }
    /// As `ColourDistance` measures it.
    float ColorMixingCorrectMaxDistance() const { return colorMixingCorrectMaxDistance; }
    bool ForceColorMixingSlider() const override { return forceColorMixingSlider; }

    /// The clipboard shows a text in place of the list. The config decides this.
    bool UseTextReference() const { return useTextReference; }
    void SetUseTextReference(bool value) { useTextReference = value; }
    const Term& TextReferenceTerm() const { return textReferenceTerm; }

private:
    AssetReferenceGameObject tinPrefab;
    ShelfData shelf;
    float spawnInterval = 6;
    bool useColorMixingClipboard = false;
    Color targetColor = Color::Clear;
    Ref<Sprite> targetSprite;
    float colorMixingCorrectMaxDistance = 100;
    bool forceColorMixingSlider = false;
    bool useTextReference = false;
    Term textReferenceTerm;
};

}
