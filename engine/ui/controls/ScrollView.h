#pragma once

#include "engine/ui/events/PointerEvents.h"

namespace Corvane::Engine {

class RectTransform;

/// Moves `content` inside its parent by drag, fling and wheel, and springs back from beyond its ends. The parent
/// usually has a `RectClip`. Content that is smaller than the parent stays where its pivot puts it.
class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static void Reflect(TypeBuilder<ScrollView>& type);

    /// (0, 0) shows the content's bottom left, (1, 1) its top right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragStart.has_value(); }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override { dragStart.reset(); }
    void OnScroll(const PointerEventData& event) override;

    Ref<RectTransform> content;
    bool horizontal = false, vertical = true;

private:
    struct DragStart {
        Vector2 pointer, content;
    };

    void OnLateUpdate() override;
    void OnDisable() override;
    Ref<RectTransform> Viewport() const;
    Vector2 Axes() const { return Vector2(horizontal, vertical); }
    /// The anchored positions at which the content leaves no gap.
    Rect Limits() const;
    Vector2 WithinLimits(Vector2 position) const;

    std::optional<DragStart> dragStart;
    Vector2 velocity, lastPosition;
};

}
