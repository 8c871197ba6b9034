#pragma once

#include "engine/physics/Rigidbody.h"

namespace Corvane::Project {

/// For a moment after a grab, shows a decoration on its way from where it lay to wherever the finger has put it this
/// frame.
class DecorationObjectLerper : public Component {
public:
    void SetRigidBody(Ref<Rigidbody> rigidbody) { decorationRigidbody = std::move(rigidbody); }
    void StartLerp();
    void EndLerp() { grabLerpProgress = 1; }

private:
    static constexpr float GrabLerpDuration = 0.33f;

    void OnLateUpdate() override;

    Ref<Rigidbody> decorationRigidbody;
    float grabLerpProgress = 1;
    Vector3 grabLerpOriginPosition;
    Quaternion grabLerpOriginRotation;
};

/// Teleports a body and its object together, so that both are seen there at once.
void PlaceBody(Rigidbody& body, Vector3 position, Quaternion rotation);

}
