#pragma once

#include "engine/ui/graphics/UiMesh.h"
#include "engine/ui/layout/Alignment.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Engine {

/// Something that a canvas draws in its object's rectangle, and that a pointer can hit.
///
/// The mesh is built for every frame that is drawn, so fields can simply be written.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& type);

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    Ref<RectTransform> GetRectTransform() const { return RectTransform::Of(Owner()); }

    virtual void BuildMesh(UiMesh& mesh, const Rect& rect) = 0;
    /// Adds the boxes, in its object's space, in which the mesh that it builds in `rect` is wholly opaque, so that
    /// what lies beneath need not be drawn there. Of a part that it cannot tell of, it adds nothing.
    virtual void AddOpaqueParts(std::vector<Rect>& parts, const Rect& rect) const {}
    /// Asked about a screen position that lies inside the rectangle.
    virtual bool IsHit(Vector2 screenPosition) const { return true; }

    Color color = Color::White;
    bool raycastTarget = true;
    /// Grows the area that can be hit on every side, to make a small control easy to touch.
    float raycastMargin = 0;

protected:
    void OnCreate() override;
};

}
