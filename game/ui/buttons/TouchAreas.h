/*
 * Lets an object take touches without drawing, and lets other code subscribe to an object's drags
 * instead of implementing the drag interfaces itself.
 */
#pragma once

#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/graphics/Graphic.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// Takes touches in its rectangle and draws nothing.
class InvisibleRaycastTarget final : public Graphic {
public:
    // Adds no geometry on purpose: the rectangle is all that matters here.
    void BuildMesh(UiMesh&, const Rect&) override {}
};

/// The drags on its object, as events.
class DragCallbackNotifier final : public Component,
                                   public IBeginDragHandler,
                                   public IDragHandler,
                                   public IEndDragHandler {
public:
    // The event data is handed on by reference, so a listener copies whatever it needs after the
    // call.
    void OnBeginDrag(const PointerEventData& event) override { OnBeginDragEvent.Dispatch(event); }
    void OnDrag(const PointerEventData& event) override { OnDragEvent.Dispatch(event); }
    void OnEndDrag(const PointerEventData& event) override { OnEndDragEvent.Dispatch(event); }

    SafeEvent<const PointerEventData&> OnBeginDragEvent, OnDragEvent, OnEndDragEvent;
};

}
