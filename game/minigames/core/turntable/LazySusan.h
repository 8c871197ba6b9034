#pragma once

#include "engine/physics/ConfigurableJoint.h"
#include "framework/assets/AssetReference.h"
#include "game/minigames/core/turntable/LazySusanBase.h"
#include "game/minigames/core/turntable/LazySusanConfig.h"

namespace Corvane::Project {

/// The pin in the middle of a turntable.
class LazySusanStick : public Component {
public:
    static void Reflect(TypeBuilder<LazySusanStick>& type);

    /// Where items are put on it.
    const Ref<SceneObject>& SpawnLocation() const { return spawnLocation; }

private:
    Ref<SceneObject> spawnLocation;
};

/// A turntable with weight: a body that a joint's slerp drive pulls towards a target rotation, carrying what stands on
/// it. One that is created in `Manual` has no drive until it is grabbed or spun.
class LazySusan : public LazySusanBase {
public:
    enum class RotationControlType {
        /// The player turns it.
        Manual,
        Automatic,
        /// Only code turns it.
        OnHold,
    };
    enum class AutomaticRotationMode { FullRotation, PingPong };

    static void Reflect(TypeBuilder<LazySusan>& type);

    bool IsInteractable() const override { return rotationControlType == RotationControlType::Manual; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;
    /// The degrees that a drag from the last position to this one turns it.
    float CalculateMomentum(Vector2 pointerPosition) const;

    void SetConfig(const LazySusanConfig& config);
    void SetRotationControlType(RotationControlType type) { rotationControlType = type; }
    void SetIsKinematic(bool isKinematic) { rootRigidbody->isKinematic = isKinematic; }
    void SetRotationLocked(bool locked);
    /// A swing keeps going the way it goes.
    void SetAutomaticRotationSpeed(float speed);
    void SetAutomaticRotationMode(AutomaticRotationMode mode, float minAngle, float maxAngle);

    /// These leave it `OnHold`.
    Steps RotateTo(Vector3 rotation, float turnDuration);
    Steps RotateToZero(float turnDuration) { return RotateTo({}, turnDuration); }
    Steps RotateToStart(float turnDuration) { return RotateTo(startEulerAngles, turnDuration); }

    Ref<Project::LazySusanStick> LazySusanStick() const {
        return overridingLazySuzanStick ? overridingLazySuzanStick : lazySusanStick;
    }
    void OverrideStick(const AssetReference<SceneObject>& customAssetReferenceLazySusanStick);
    void TryResetStickToDefault();
    /// Turns it back at once to where it faced when it was made, and holds it there; for while it is out of sight.
    void FaceFront();

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnValidate(Validation& validation) override;
    void BeforeInitialSpin() override { ResetRotationTarget(); }
    Tween GetInitialSpinTween(int degreesY, float duration) override;

    /// Starts the target where the table points, and has the drive hold it there.
    void ResetRotationTarget();
    void TurnTarget(float degrees);
    void TurnBackAtLimits();

    /// Its connected body is the table.
    Ref<ConfigurableJoint> rotationJoint;
    Ref<Project::LazySusanStick> lazySusanStick;
    RotationControlType rotationControlType = RotationControlType::Manual;
    /// Degrees for a drag across the whole screen.
    float manualRotationSpeed = 1;
    /// Letting go at more degrees a frame than this flings the table.
    float stopMomentum = 10;
    float autoRotationSpeed = 0;
    AutomaticRotationMode automaticRotationMode = AutomaticRotationMode::FullRotation;
    /// In [0, 360).
    float minPingPongAngle = 0, maxPingPongAngle = 0;

    float currentMomentum = 0;
    Vector2 previousPointerPosition;
    Ref<Rigidbody> rootRigidbody;
    RigidbodyConstraints originalRootConstraints = RigidbodyConstraints::None;
    JointDrive slerpDrive;
    Tween tweenRotateToZero;
    float pingPongRotationSpeed = 0;
    Vector3 startEulerAngles;
    Ref<Project::LazySusanStick> overridingLazySuzanStick;
    Quaternion previousBodyRotation;
    Quaternion frontRotation;
};

}
