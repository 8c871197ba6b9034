#pragma once

#include "game/minigames/mixing/ingredients/MixingIngredient.h"

namespace Corvane::Project {

/// What a recipe wants on its shelf.
struct ShelfItemsBase {
    static void Reflect(TypeBuilder<ShelfItemsBase>&) {}
    virtual ~ShelfItemsBase() = default;
};

/// Exactly these, from left to right.
struct FixedShelfItems : ShelfItemsBase {
    static void Reflect(TypeBuilder<FixedShelfItems>& type);

    std::vector<Ref<ShelfMixingIngredient>> topShelf, bottomShelf;
};

/// The recipe's own ingredients, and some of these in the slots that are left.
struct RandomShelfItems : ShelfItemsBase {
    static void Reflect(TypeBuilder<RandomShelfItems>& type);

    std::vector<Ref<ShelfMixingIngredient>> extraIngredients;
};

/// Names a kind of shelf, which a scene may have one of.
class ShelfTypeBase : public EnumItem {
public:
    static void Reflect(TypeBuilder<ShelfTypeBase>& type);

    /// The class of settings that it takes.
    virtual const std::type_info& ItemsType() const = 0;
};

class FixedShelfType : public ShelfTypeBase {
    const std::type_info& ItemsType() const override { return typeid(FixedShelfItems); }
};

class RandomShelfType : public ShelfTypeBase {
    const std::type_info& ItemsType() const override { return typeid(RandomShelfItems); }
};

class ShelfConfigs : public Enum<ShelfTypeBase> {};

struct ShelfData {
    static void Reflect(TypeBuilder<ShelfData>& type);
    void OnValidate(Validation& validation);

    Ref<ShelfTypeBase> shelfType;
    std::shared_ptr<ShelfItemsBase> settings;
};

}
