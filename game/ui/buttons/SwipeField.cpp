/*
 * Judges a stroke by its press and its release alone; the path between them isn't looked at.
 */
#include "game/ui/buttons/SwipeField.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace Corvane::Project {

float SwipeField::CurrentTime() const {
    return Time::Now();
}

void SwipeField::OnCreate() {
    // In pixels: 300 dpi gives 300 * 0.9 = 270. Without the fallback, a screen that reports 0
    // would make the minimum 0, and a tap would pass for a swipe.
    minimumSwipeDistance = (Approximately(Screen::Dpi(), 0) ? FALLBACK_DPI : Screen::Dpi()) * SWIPE_MINIMUM_INCHES;
}

void SwipeField::OnPointerDown(const PointerEventData& event) {
    hasMultipleInputs = Input::Touches().size() >= 2;
    if (hasMultipleInputs) return;
    pointerDownPosition = event.position;
    pointerDownTime = CurrentTime();
}

void SwipeField::OnPointerUp(const PointerEventData& event) {
    const Vector2 delta = event.position - pointerDownPosition;
    if (hasMultipleInputs || Length(delta) < minimumSwipeDistance) return;
    if (CurrentTime() - pointerDownTime > SWIPE_MAXIMUM_TIME_DIFFERENCE) return;

    const Vector2 direction = Normalized(delta);
    // The x of a unit vector is the cosine of its angle to the horizontal. A stroke of (100, 150)
    // has about 0.55, so it counts as Right although it went further up.
    if (std::abs(direction.x) > DIRECTION_DOT)
        DispatchSwipe(direction.x > 0 ? SwipeDirection::Right : SwipeDirection::Left);
    else
        DispatchSwipe(direction.y > 0 ? SwipeDirection::Up : SwipeDirection::Down);
}

}
