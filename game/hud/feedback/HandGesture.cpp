/*
 * Describes the hint hands to the reflection system, sets how long a gesture lasts, and enters a
 * scene's gesture in the feedback registry under its id. SetDuration and SetUnlimitedDuration
 * write the time and its flag together, since readers look at the flag first.
 */
#include "game/hud/feedback/HandGesture.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void HandGestureConfig::Reflect(TypeBuilder<HandGestureConfig>& type) {
    type.Base<EnumItem>().Field("handGestureVisualPrefab", &HandGestureConfig::handGestureVisualPrefab).Shorthand();
}

void HandGesture::Reflect(TypeBuilder<HandGesture>& type) {
    type.Field("handGestureConfig", &HandGesture::handGestureConfig)
        .Required()
        .Field("transform", &HandGesture::transform)
        .Field("delay", &HandGesture::delay)
        .Field("limitByDuration", &HandGesture::limitByDuration)
        .Field("duration", &HandGesture::duration);
}

void HandGesture::SetDuration(float seconds) {
    duration = seconds;
    limitByDuration = true;
}

void HandGesture::SetUnlimitedDuration() {
    duration = 0;
    limitByDuration = false;
}

void HandGestureReference::Reflect(TypeBuilder<HandGestureReference>& type) {
    type.Base<Component>()
        .Field("gestureId", &HandGestureReference::gestureId)
        .Required()
        .Field("gesture", &HandGestureReference::gesture);
}

// Needs a non-null gesture. The owner fills in only an empty transform, so a target set in the
// scene wins; the gesture is shared, so its other holders see the new target too.
void HandGestureReference::InternalRegister() {
    GameFeedbackRegistry<HandGestureReference>::Register(this);
    if (!gesture->Transform()) gesture->SetTransform(Owner());
}

}
