#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace Corvane::Engine {

class Canvas;

/// Something on a UI object that knows how large it would like to be.
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight(float width) = 0;
};

/// A rectangle inside its parent's, which places its object's origin at the pivot. Units are the canvas's; y is up.
///
/// The anchors are fractions of the parent. The size is the span between them plus `SizeDelta`, and `AnchoredPosition`
/// leads from them to the pivot. Moving the object by other means changes the anchored position to match.
/// Content calls it `Rect`, and writes it as in `top 900 140 0 -40`: see docs/ui.md.
class RectTransform final : public Component {
public:
    static void Reflect(TypeBuilder<RectTransform>& type);

    /// The object's rectangle. An object without one is given one that fills its parent.
    static Ref<RectTransform> Of(const Ref<SceneObject>& object);

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 SizeDelta() const { return sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);

    /// In the object's own space, where the pivot is the origin.
    Rect GetRect() const { return RectWithin(Frame()); }
    Vector2 Size() const { return GetRect().Size(); }
    /// Keeps the anchors.
    void SetSize(Vector2 size) { SetSizeDelta(sizeDelta + size - Size()); }

    /// Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    /// The root canvas above it; empty if there is none.
    Ref<Canvas> GetCanvas() const;
    /// Where a screen position lies on the rectangle's plane. Nothing without a canvas, or when seen edge-on.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPosition) const;
    std::optional<Vector3> ScreenToWorld(Vector2 screenPosition) const;
    bool ContainsScreenPoint(Vector2 screenPosition) const;
    /// The pixels around it; empty without a canvas.
    Rect ScreenRect() const;

    /// Fits and arranges it and all that is active below it now, as every frame does before drawing.
    void UpdateLayout();
    /// What its layout group, text or image asks for; 0 without any.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;

    /// The size follows the preferred one.
    bool fitWidth = false, fitHeight = false;
    /// The parent's layout group leaves it alone.
    bool ignoreLayout = false;

private:
    friend class LayoutGroup;

    void OnEnable() override;
    void OnParentChanged() override;
    void OnBeforeStore() override;

    /// What the anchors refer to, in the parent's space: the cell that a layout group gave it, or the parent.
    Rect Frame() const;
    Rect RectWithin(const Rect& frame) const;
    Vector2 AnchorPoint(const Rect& frame) const;
    bool WasMoved() const;
    void AdoptMove();
    void Place(const Rect& frame);
    void PlaceWithDescendants();
    void UpdateLayout(const Rect& frame);
    static void UpdateChildren(const SceneObject& object, const Rect& rect);

    Vector2 anchorMin{0}, anchorMax{1}, pivot{0.5f};
    Vector2 anchoredPosition, sizeDelta;
    std::optional<Rect> cell;
    /// The local position that it last gave its object.
    std::optional<Vector2> placedAt;
};

}
