/*
 * Registers the fields of Padding, with a parser for its two short forms.
 */
#include "engine/ui/layout/Alignment.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void Reflect(TypeBuilder<Padding>& type) {
    type.Field("top", &Padding::top).Field("right", &Padding::right);
    type.Field("bottom", &Padding::bottom).Field("left", &Padding::left);
    // One number sets all four sides; [10, 20] sets 10 above and below, 20 left and right. Other
    // forms return false with the padding untouched.
    type.Parser([](ValueReader& reader, const Value& value, Padding& padding) {
        if (!value.IsText() && !(value.IsList() && value.items.size() == 2)) return false;
        padding.top = padding.bottom = reader.Get<float>(value.IsText() ? value : value.items[0]);
        padding.left = padding.right = reader.Get<float>(value.IsText() ? value : value.items[1]);
        return true;
    });
}

}
