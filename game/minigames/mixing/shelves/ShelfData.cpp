/*
 * Describes what stands on a shelf and checks that a recipe's items are of the kind its shelf type
 * takes. A mismatch is reported in validation, before a shelf would throw over it while being
 * populated.
 */
#include "game/minigames/mixing/shelves/ShelfData.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void FixedShelfItems::Reflect(TypeBuilder<FixedShelfItems>& type) {
    type.Base<ShelfItemsBase>()
        .Field("topShelf", &FixedShelfItems::topShelf)
        .Field("bottomShelf", &FixedShelfItems::bottomShelf);
}

void RandomShelfItems::Reflect(TypeBuilder<RandomShelfItems>& type) {
    type.Base<ShelfItemsBase>().Field("extraIngredients", &RandomShelfItems::extraIngredients).Shorthand();
}

void ShelfTypeBase::Reflect(TypeBuilder<ShelfTypeBase>& type) {
    type.Base<EnumItem>();
}

void ShelfData::Reflect(TypeBuilder<ShelfData>& type) {
    type.Field("shelfType", &ShelfData::shelfType).Field("settings", &ShelfData::settings);
}

void ShelfData::OnValidate(Validation& validation) {
    // Without a type there is nothing to compare with, and the config's own validation already
    // asks for a shelf.
    if (!shelfType) return;
    const ShelfItemsBase* items = settings.get();
    // The types must match exactly, so a class derived from the expected one fails too. Missing
    // settings fail at the null test, which also keeps `typeid` from dereferencing a null pointer.
    validation.Expect(items && typeid(*items) == shelfType->ItemsType(), "a {} shelf takes {}", shelfType->Name(),
                      ShortTypeName(shelfType->ItemsType()));
}

}
