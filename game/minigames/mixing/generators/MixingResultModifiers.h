#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/minigames/mixing/generators/MixingResultGenerator.h"
#include "game/minigames/mixing/ingredients/MixingIngredient.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class DeformationCollider;

/// Its object is active exactly when the ingredient went in.
class EnableIfIngredientIsPresent : public Component, public IMixingResultModifier {
public:
    static void Reflect(TypeBuilder<EnableIfIngredientIsPresent>& type);
    void Modify(const MixingResultGenerator& generator, const MixingResult& mixingResult) override;

private:
    Ref<MixingIngredientBase> mixingIngredient;
    int amount = 1;
};

/// Swaps a renderer's materials when the ingredient went in or, inverted, when it did not.
class SetMaterialIfIngredientPresent : public Component, public IMixingResultModifier {
public:
    static void Reflect(TypeBuilder<SetMaterialIfIngredientPresent>& type);
    void Modify(const MixingResultGenerator& generator, const MixingResult& mixingResult) override;

private:
    Ref<MixingIngredientBase> mixingIngredient;
    bool invert = false;
    int amount = 1;
    std::vector<Ref<Material>> materialsToApply;
    Ref<Renderer> renderer;
};

struct SpawnIfIngredientIsPresentItem {
    static void Reflect(TypeBuilder<SpawnIfIngredientIsPresentItem>& type);

    Ref<MixingIngredientBase> requiredIngredientConfig;
    int requiredIngredientCount = 1;
    AssetReferenceGameObject visualGameObject;
};

/// What each solid looks like once it is baked in. Earlier items get a slot first.
class SpawnIfIngredientIsPresentConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<SpawnIfIngredientIsPresentConfig>& type);

    std::vector<SpawnIfIngredientIsPresentItem> items;
};

class SpawnIfIngredientIsPresentConfigs : public Enum<SpawnIfIngredientIsPresentConfig> {};

/// Lets the solids that went in stick out of the layer. Each slot's y axis points out of the surface.
class SpawnIfIngredientIsPresent : public Component, public IMixingResultModifier {
public:
    static void Reflect(TypeBuilder<SpawnIfIngredientIsPresent>& type);
    void Modify(const MixingResultGenerator& generator, const MixingResult& mixingResult) override;

private:
    void OnDestroy() override;
    void AlignItemsToSurface();

    Ref<SpawnIfIngredientIsPresentConfig> itemsToSpawn;
    std::vector<Ref<SceneObject>> itemSlots;
    Ref<DeformationCollider> deformationCollider;
    Subscription collisionBaked;
};

}
