#pragma once

#include "engine/ui/events/Raycaster.h"

namespace Corvane::Engine {

/// What every UI event carries: nothing. Pointer events add to it.
struct UiEventData {
    virtual ~UiEventData() = default;
};

/// One finger, or the mouse. Positions are in screen pixels from the bottom left.
struct PointerEventData : UiEventData {
    int pointerId = 0;
    Vector2 position;
    /// The movement in this frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel notches; up is positive.
    Vector2 scroll;
    /// What is under the pointer now, and what was when it went down.
    RaycastResult currentRaycast;
    RaycastResult pressRaycast;
    /// The object that heard the press.
    Ref<SceneObject> pointerPress;
    /// The object that is being dragged, or will be once the pointer moves.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
};

// A component takes part by implementing any of these. An event goes to the object that was hit or, failing that, to
// its nearest ancestor with an enabled handler, and reaches every enabled handler on that object.

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

/// Goes to the object that was pressed, wherever the pointer is by now.
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A press and a release on the same object, with no drag between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// Unlike the others, enter and exit reach the object and all its ancestors.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

/// Makes an object draggable; begin and end go to the same object.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

/// Goes to the object under a drag that is let go, before the drag ends.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& event) = 0;
};

struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const UiEventData& event) = 0;
};

struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const UiEventData& event) = 0;
};

/// The Enter key, on the selected object.
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const UiEventData& event) = 0;
};

}
