/*
 * Sends pointer events to the input queue and runs a frame after each, so that the application
 * handles one before the next arrives. The last position is kept, as moves start from it and the
 * release is sent there.
 */
#include "tests/support/Finger.h"

#include "engine/platform/Input.h"
#include "engine/scene/Application.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Engine {

Vector2 Finger::On(const Ref<SceneObject>& object, Vector2 fraction) {
    Canvas::RootOf(object)->UpdateLayout();
    const Rect rect = RectTransform::Of(object)->ScreenRect();
    return rect.Min() + rect.Size() * fraction;
}

void Finger::Press(Vector2 at) {
    position = at;
    Input::Send(PointerInput{PointerAction::Press, position, id});
    application->RunFrame();
}

void Finger::MoveTo(Vector2 to, int frames) {
    const Vector2 from = position;
    for (int frame = 1; frame <= frames; ++frame) {
        // From x 0 to 8 in four frames this gives 2, 4, 6 and 8, ending exactly on the target.
        position = Lerp(from, to, float(frame) / float(frames));
        Input::Send(PointerInput{PointerAction::Move, position, id});
        application->RunFrame();
    }
}

void Finger::Release() {
    Input::Send(PointerInput{PointerAction::Release, position, id});
    application->RunFrame();
}

void Finger::Tap(Vector2 at) {
    Press(at);
    Release();
}

void Finger::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    MoveTo(to, frames);
    Release();
}

}
