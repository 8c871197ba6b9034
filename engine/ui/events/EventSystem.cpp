/*
 * Runs in the input phase and takes each touch through raycast and hover, then press or drag, then
 * release. Press picks the objects for the whole gesture and keeps them in the pointer's state,
 * where Drag and Release find them. Handlers are found by climbing from the hit object to the
 * nearest ancestor with an enabled one. The selection is separate from the pointers and receives
 * Enter after they are done.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {
namespace {

constexpr int MousePointer = 0;
constexpr float DragThresholdOfWidth = 0.015f;

template <class Handler> bool IsListening(const Ref<Handler>& handler) {
    return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

// An object without such handlers, or with only disabled ones, is passed over; the result is null
// if the root is passed too.
template <class Handler> Ref<SceneObject> NearestWith(Ref<SceneObject> object) {
    while (object && std::ranges::none_of(object->GetComponents<Handler>(), IsListening<Handler>))
        object = object->Parent();
    return object;
}

// The identity type leaves Data to be deduced from the method alone, which lets callers pass {} as
// the event.
template <class Handler, class Data>
void Send(Ref<SceneObject> object, void (Handler::*method)(const Data&), const std::type_identity_t<Data>& event) {
    if (!object) return;
    for (const Ref<Handler>& handler : object->GetComponents<Handler>()) {
        if (IsListening(handler)) Log::Guarded("UI event", [&] { ((*handler).*method)(event); });
    }
}

}

EventSystem& EventSystem::Current() {
    return Singleton<EventSystem>();
}

EventSystem::EventSystem() {
    FrameLoop::Add(Phase::Input, {this, &EventSystem::Update});
}

float EventSystem::DragThreshold() {
    // A screen 1080 wide gives 16.2 pixels.
    return static_cast<float>(Screen::Width()) * DragThresholdOfWidth;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    // Among equals the one enabled last is in front, as it is drawn last.
    std::multimap<float, Ref<Raycaster>> backToFront;
    for (const Ref<Raycaster>& raycaster : raycasters) backToFront.emplace(raycaster->Priority(), raycaster);

    std::vector<RaycastResult> results;
    // Walked in reverse, so the highest priority comes first.
    for (auto entry = backToFront.rbegin(); entry != backToFront.rend(); ++entry)
        entry->second->Raycast(screenPosition, results);
    for (RaycastResult& result : results) result.screenPosition = screenPosition;
    return results;
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) const {
    const std::vector<RaycastResult> results = RaycastAll(screenPosition);
    return results.empty() ? RaycastResult{.screenPosition = screenPosition} : results.front();
}

void EventSystem::SetSelected(Ref<SceneObject> object) {
    if (object == selected) return;
    Send(std::exchange(selected, object), &IDeselectHandler::OnDeselect, {});
    // An OnDeselect handler may have selected something else by now; then that stays, and object
    // hears nothing.
    if (selected == object) Send(object, &ISelectHandler::OnSelect, {});
}

void EventSystem::Update() {
    const std::vector<Touch> touches(Input::Touches().begin(), Input::Touches().end());
    for (const Touch& touch : touches) Process(touch);
    if (touches.empty()) ProcessIdleMouse();
    if (Input::KeyPressed(Key::Enter)) Send(selected, &ISubmitHandler::OnSubmit, {});
}

void EventSystem::Process(const Touch& touch) {
    Pointer& pointer = pointers[touch.fingerId];
    PointerEventData& event = pointer.event;
    event.pointerId = touch.fingerId;
    event.position = touch.position;
    event.delta = touch.delta;
    event.currentRaycast = Raycast(touch.position);
    Hover(pointer, event.currentRaycast.object);

    if (touch.phase == TouchPhase::Began)
        Press(pointer);
    else if (touch.phase != TouchPhase::Cancelled)
        Drag(pointer);
    // Comes last, so a touch that begins and ends in one frame gets both its press and its release
    // here.
    if (!touch.IsDown()) Release(pointer, touch.phase == TouchPhase::Cancelled);
}

/// A lifted finger stays where it was and hovers over nothing; a mouse that moves on does.
void EventSystem::ProcessIdleMouse() {
    Pointer& pointer = pointers[MousePointer];
    PointerEventData& event = pointer.event;
    event.delta = Input::PointerPosition() - event.position;
    event.position = Input::PointerPosition();
    event.scroll = Input::Scroll();
    // A resting mouse costs no raycast, and its hover stays as it was.
    if (event.delta == Vector2() && event.scroll == Vector2()) return;

    event.currentRaycast = Raycast(event.position);
    Hover(pointer, event.currentRaycast.object);
    if (event.scroll != Vector2())
        Send(NearestWith<IScrollHandler>(event.currentRaycast.object), &IScrollHandler::OnScroll, event);
}

void EventSystem::Press(Pointer& pointer) {
    PointerEventData& event = pointer.event;
    const Ref<SceneObject> hit = event.currentRaycast.object;
    event.pressPosition = event.position;
    event.pressRaycast = event.currentRaycast;
    event.dragging = false;
    // Pressing the selected object again keeps it selected; anything else clears the selection
    // before OnPointerDown can set a new one.
    if (NearestWith<ISelectHandler>(hit) != selected) SetSelected(nullptr);

    // Each role is looked up by itself, so a button in a list can take the press and the click
    // while the list takes the drag.
    pointer.clickable = NearestWith<IPointerClickHandler>(hit);
    event.pointerDrag = NearestWith<IDragHandler>(hit);
    event.pointerPress = NearestWith<IPointerDownHandler>(hit);
    if (!event.pointerPress)
        event.pointerPress = pointer.clickable ? pointer.clickable : NearestWith<IPointerUpHandler>(hit);
    Send(event.pointerPress, &IPointerDownHandler::OnPointerDown, event);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& event = pointer.event;
    if (!event.pointerDrag || event.delta == Vector2()) return;
    if (!event.dragging) {
        if (Distance(event.position, event.pressPosition) < DragThreshold()) return;
        event.dragging = true;
        // No click follows a drag, even if it ends where it began.
        pointer.clickable = nullptr;
        Send(event.pointerDrag, &IBeginDragHandler::OnBeginDrag, event);
        // A button in a list lets go once the list starts to move.
        if (event.pointerPress != event.pointerDrag)
            Send(std::exchange(event.pointerPress, nullptr), &IPointerUpHandler::OnPointerUp, event);
    }
    Send(event.pointerDrag, &IDragHandler::OnDrag, event);
}

// Up comes first, then drop and drag end, or else the click. A cancelled touch counts as over
// nothing, so it drops on nothing and clicks nothing, but up and drag end still go out, which lets
// handlers leave their pressed or dragged state.
void EventSystem::Release(Pointer& pointer, bool cancelled) {
    PointerEventData& event = pointer.event;
    Send(event.pointerPress, &IPointerUpHandler::OnPointerUp, event);

    const Ref<SceneObject> under = cancelled ? nullptr : event.currentRaycast.object;
    if (event.dragging) {
        Send(NearestWith<IDropHandler>(under), &IDropHandler::OnDrop, event);
        Send(event.pointerDrag, &IEndDragHandler::OnEndDrag, event);
    } else if (NearestWith<IPointerClickHandler>(under) == pointer.clickable) {
        Send(pointer.clickable, &IPointerClickHandler::OnPointerClick, event);
    }

    Hover(pointer, nullptr);
    // The targets are dropped but the position stays, as ProcessIdleMouse measures the next
    // movement from it.
    pointer.clickable = nullptr;
    event.pointerPress = nullptr;
    event.pointerDrag = nullptr;
    event.dragging = false;
}

void EventSystem::Hover(Pointer& pointer, Ref<SceneObject> object) {
    std::vector<Ref<SceneObject>> now;
    for (; object; object = object->Parent()) now.push_back(object);
    // Both chains include the ancestors, so moving between two buttons of one panel sends exit and
    // enter to the buttons and nothing to the panel.
    const std::vector<Ref<SceneObject>> before = std::exchange(pointer.hovered, now);

    for (const Ref<SceneObject>& left : before) {
        if (std::ranges::find(now, left) == now.end()) Send(left, &IPointerExitHandler::OnPointerExit, pointer.event);
    }
    for (const Ref<SceneObject>& entered : now) {
        if (std::ranges::find(before, entered) == before.end())
            Send(entered, &IPointerEnterHandler::OnPointerEnter, pointer.event);
    }
}

}
