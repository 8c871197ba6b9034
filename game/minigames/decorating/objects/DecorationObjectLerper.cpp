/*
 * Eases a grabbed body from the pose saved by StartLerp towards the pose it holds each frame,
 * until the progress reaches 1.
 */
#include "game/minigames/decorating/objects/DecorationObjectLerper.h"

#include "engine/core/Time.h"

namespace Corvane::Project {

void DecorationObjectLerper::StartLerp() {
    grabLerpOriginPosition = decorationRigidbody->Position();
    grabLerpOriginRotation = decorationRigidbody->Rotation();
    grabLerpProgress = 0;
}

void DecorationObjectLerper::OnLateUpdate() {
    if (grabLerpProgress >= 1 || !decorationRigidbody) return;
    Rigidbody& body = *decorationRigidbody;
    // Fast at first, then slowing: a progress of 0.5 gives 1 - 0.125 = 0.875 of the way, and 0
    // still shows the starting pose.
    const float eased = 1 - std::pow(1 - grabLerpProgress, 3.0f);
    PlaceBody(body, Lerp(grabLerpOriginPosition, body.Position(), eased),
              Lerp(grabLerpOriginRotation, body.Rotation(), eased));
    grabLerpProgress += Time::Delta() / GrabLerpDuration;
}

void PlaceBody(Rigidbody& body, Vector3 position, Quaternion rotation) {
    body.Owner()->SetPose(position, rotation);
    body.SetPosition(position);
    body.SetRotation(rotation);
}

}
