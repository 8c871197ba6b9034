#pragma once

#include "engine/ui/events/PointerEvents.h"

#include <map>

namespace Corvane::Engine {

struct Touch;

/// Turns touches, the mouse and the Enter key into events for the objects that the raycasters find.
class EventSystem : public Object {
public:
    static EventSystem& Current();

    EventSystem();

    /// Everything under a screen position, front to back.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    /// The frontmost thing.
    RaycastResult Raycast(Vector2 screenPosition) const;

    Ref<SceneObject> Selected() const { return selected; }
    void SetSelected(Ref<SceneObject> object);

    /// How far a press moves before it is a drag, in pixels.
    static float DragThreshold();

private:
    friend class Raycaster;

    struct Pointer {
        PointerEventData event;
        Ref<SceneObject> clickable;
        /// The object under the pointer, then its ancestors.
        std::vector<Ref<SceneObject>> hovered;
    };

    void Update();
    void Process(const Touch& touch);
    void ProcessIdleMouse();
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer);
    void Release(Pointer& pointer, bool cancelled);
    void Hover(Pointer& pointer, Ref<SceneObject> object);

    std::vector<Ref<Raycaster>> raycasters;
    std::map<int, Pointer> pointers;
    Ref<SceneObject> selected;
};

}
