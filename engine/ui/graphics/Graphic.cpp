/*
 * Registers the fields that graphics share and, on creation, readies the owner for a canvas.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    type.Base<Component>().Field("color", &Graphic::color);
    type.Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha).NotStored();
    type.Field("raycastTarget", &Graphic::raycastTarget).Field("raycastMargin", &Graphic::raycastMargin);
}

void Graphic::OnCreate() {
    RectTransform::Of(Owner());
    // Only the default layer is replaced, so a layer chosen beforehand stays.
    if (Owner()->Layer() == Layers::Default) Owner()->SetLayer(Layers::UI);
}

}
