/*
 * Turns a physical table by moving its joint's target rotation, which the slerp drive then pulls
 * the body towards. Dragging, automatic turning, the initial spin and RotateTo all write that one
 * target, and rotationControlType decides whether drags or automatic turning may do so. A fast
 * release removes the drive so that the table coasts, and ResetRotationTarget brings it back for
 * the next grab or spin. OnCreate has to run first, since it finds the body and saves the drive
 * and constraints that other methods restore.
 */
#include "game/minigames/core/turntable/LazySusan.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace Corvane::Project {
namespace {

// With no drive the joint stops pulling towards its target, and the body turns on its own
// momentum.
constexpr JointDrive NoDrive{0, 0, 0};

}

void LazySusanConfig::Reflect(TypeBuilder<LazySusanConfig>& type) {
    using Self = LazySusanConfig;
    type.Field("rotateAutomatically", &Self::rotateAutomatically)
        .Field("manualRotationSpeed", &Self::manualRotationSpeed);
    type.Field("automaticRotationSpeed", &Self::automaticRotationSpeed)
        .Field("reducedRotationSpeed", &Self::reducedRotationSpeed);
    type.Field("pingPongRotation", &Self::pingPongRotation);
    type.Field("minPingPongAngle", &Self::minPingPongAngle).Field("maxPingPongAngle", &Self::maxPingPongAngle);
    type.Field("rotateToStart", &Self::rotateToStart).Field("startEulerAngles", &Self::startEulerAngles);
}

void LazySusanStick::Reflect(TypeBuilder<LazySusanStick>& type) {
    type.Base<Component>().Field("spawnLocation", &LazySusanStick::spawnLocation).Required();
}

void LazySusan::Reflect(TypeBuilder<LazySusan>& type) {
    using Self = LazySusan;
    type.Base<LazySusanBase>().Field("rotationJoint", &Self::rotationJoint).Required();
    type.Field("lazySusanStick", &Self::lazySusanStick).Field("rotationControlType", &Self::rotationControlType);
    type.Field("manualRotationSpeed", &Self::manualRotationSpeed).Field("stopMomentum", &Self::stopMomentum);
    type.Field("autoRotationSpeed", &Self::autoRotationSpeed)
        .Field("automaticRotationMode", &Self::automaticRotationMode);
    type.Field("minPingPongAngle", &Self::minPingPongAngle).Field("maxPingPongAngle", &Self::maxPingPongAngle);
}

void LazySusan::OnValidate(Validation& validation) {
    validation.Expect(bool(rotationJoint->ConnectedBody()), "the table must be its joint's connected body");
    validation.Expect(rotationJoint->rotationDriveMode == RotationDriveMode::Slerp &&
                          rotationJoint->slerpDrive.positionSpring > 0,
                      "its joint needs a slerp drive");
    validation.Expect(rotationControlType != RotationControlType::Manual || autoRotationSpeed == 0,
                      "one that starts as Manual has no drive to turn itself with until it is grabbed or spun");
}

void LazySusan::OnCreate() {
    LazySusanBase::OnCreate();
    rootRigidbody = rotationJoint->ConnectedBody();
    previousBodyRotation = frontRotation = rootRigidbody->Rotation();
    originalRootConstraints = rootRigidbody->constraints;
    // Saved before the next line can clear it, as ResetRotationTarget restores the drive from this
    // copy.
    slerpDrive = rotationJoint->slerpDrive;
    if (IsInteractable()) rotationJoint->slerpDrive = NoDrive;
    if (rotationControlType == RotationControlType::Automatic &&
        automaticRotationMode == AutomaticRotationMode::PingPong) {
        // Passing the fields back in wraps the limits into range and gives pingPongRotationSpeed
        // its first value, which is otherwise 0.
        SetAutomaticRotationMode(automaticRotationMode, minPingPongAngle, maxPingPongAngle);
    }
}

void LazySusan::OnDestroy() {
    LazySusanBase::OnDestroy();
    // The tween's callback uses this object, so it must not run on after it.
    tweenRotateToZero.Kill();
}

void LazySusan::OnFixedUpdate() {
    const bool swings = automaticRotationMode == AutomaticRotationMode::PingPong;
    if (rotationControlType == RotationControlType::Manual) {
        // A table that is dragged or coasting has no set speed, so its sound follows the measured
        // turn of the body.
        SoundTurn(previousBodyRotation, rootRigidbody->Rotation(), Time::FixedDelta());
    } else if (rotationControlType == RotationControlType::Automatic) {
        const float speed = swings ? pingPongRotationSpeed : autoRotationSpeed;
        // Speeds are in degrees a second: 30 with a step of 0.02 moves the target by 0.6 degrees.
        TurnTarget(speed * Time::FixedDelta());
        SetRotationLoopSoundAngularVelocity(std::abs(speed));
    }
    if (swings) TurnBackAtLimits();
}

void LazySusan::OnUpdate() {
    if (rotationControlType == RotationControlType::OnHold) UpdateRotationLoopSoundAngularVelocity(Time::Delta());
}

void LazySusan::TurnBackAtLimits() {
    // The target turns back once it has passed a limit that the lagging table has not, which also holds across 0 and
    // 360.
    const float target = ToEuler(rotationJoint->targetRotation).y, table = ToEuler(rootRigidbody->Rotation()).y;
    // With limits 320 and 40 and a positive speed, a target at 41 and a table at 38 reverse the
    // swing. With both at 350, the target is above 40 but the table is not below it, so the swing
    // goes on through 0.
    if ((pingPongRotationSpeed > 0 && target > maxPingPongAngle && table < maxPingPongAngle) ||
        (pingPongRotationSpeed < 0 && target < minPingPongAngle && table > minPingPongAngle)) {
        pingPongRotationSpeed = -pingPongRotationSpeed;
    }
}

void LazySusan::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    if (!IsInteractable()) return;
    // A spin still running would go on writing the target that the drag is about to move.
    KillInitialSpin();
    // Brings back the drive after a fling, and starts from where the table is now so that it does
    // not jump to an old target.
    ResetRotationTarget();
    previousPointerPosition = mousePosition;
    // The last position equals this one, so the momentum becomes 0, and letting go without a drag
    // cannot fling the table with what an earlier drag left.
    OnObjectMoved(controller, mousePosition);
}

void LazySusan::OnObjectMoved(Ref<InteractionController>, Vector2 mousePosition) {
    if (!IsInteractable()) return;
    currentMomentum = CalculateMomentum(mousePosition);
    TurnTarget(currentMomentum);
    previousPointerPosition = mousePosition;
}

void LazySusan::OnObjectReleased(Ref<InteractionController>, Vector2) {
    // The momentum is that of the last move alone. A slower release keeps the drive, which settles
    // the table at its target.
    if (IsInteractable() && std::abs(currentMomentum) > stopMomentum) rotationJoint->slerpDrive = NoDrive;
}

float LazySusan::CalculateMomentum(Vector2 pointerPosition) const {
    // Dividing by the screen width makes the turn independent of resolution: at speed 180, a drag
    // of 192 pixels on a screen 1920 wide gives 18 degrees. Vertical movement does not count.
    return manualRotationSpeed * (pointerPosition.x - previousPointerPosition.x) / float(Screen::Size().x);
}

void LazySusan::ResetRotationTarget() {
    // Flattening the forward direction keeps the heading and drops any tilt of the body.
    rotationJoint->targetRotation = LookRotation(ProjectOnPlane(rootRigidbody->Owner()->Forward(), Axis::Up));
    rotationJoint->slerpDrive = slerpDrive;
}

void LazySusan::TurnTarget(float degrees) {
    // Normalizing keeps rounding errors from building up over many small turns.
    if (degrees != 0)
        rotationJoint->targetRotation = Normalized(rotationJoint->targetRotation * AngleAxis(degrees, Axis::Up));
}

Tween LazySusan::GetInitialSpinTween(int degreesY, float duration) {
    // Turning by a growing angle from a fixed start lets a spin of 360 degrees go all the way
    // round, where a slerp between equal ends would not move.
    const Vector3 from = ToEuler(rotationJoint->targetRotation);
    return Tweens::Value(this, 0.0f, float(degreesY), duration, [this, from](float turned) {
        rotationJoint->targetRotation = FromEuler(from + Axis::Up * turned);
    });
}

Steps LazySusan::RotateTo(Vector3 rotation, float turnDuration) {
    // Stops automatic turning and makes grabs ignored, so that nothing in those paths writes the
    // target during the tween.
    rotationControlType = RotationControlType::OnHold;
    const Quaternion from = rotationJoint->targetRotation, to = FromEuler(rotation);
    tweenRotateToZero = Tweens::Value(this, 0.0f, 1.0f, turnDuration, [this, from, to](float done) {
        rotationJoint->targetRotation = Slerp(from, to, done);
    });
    co_yield tweenRotateToZero;
}

void LazySusan::SetConfig(const LazySusanConfig& config) {
    rotationControlType = config.rotateAutomatically ? RotationControlType::Automatic : RotationControlType::Manual;
    // The speed has to be set before the mode, which copies it as the first speed of the swing.
    SetAutomaticRotationSpeed(config.automaticRotationSpeed);
    SetAutomaticRotationMode(config.pingPongRotation ? AutomaticRotationMode::PingPong
                                                     : AutomaticRotationMode::FullRotation,
                             config.minPingPongAngle, config.maxPingPongAngle);
    startEulerAngles = config.startEulerAngles;
}

void LazySusan::SetRotationLocked(bool locked) {
    // Unlocking restores the constraints found in OnCreate, so the body's own limits survive a
    // lock.
    rootRigidbody->constraints = locked ? RigidbodyConstraints::FreezeRotation : originalRootConstraints;
}

void LazySusan::SetAutomaticRotationSpeed(float speed) {
    autoRotationSpeed = speed;
    if (automaticRotationMode == AutomaticRotationMode::PingPong)
        pingPongRotationSpeed = std::abs(speed) * Sign(pingPongRotationSpeed);
}

void LazySusan::SetAutomaticRotationMode(AutomaticRotationMode mode, float minAngle, float maxAngle) {
    automaticRotationMode = mode;
    // Limits are compared with angles from 0 to 360, so -40 has to become 320.
    minPingPongAngle = Repeat(minAngle, 360);
    maxPingPongAngle = Repeat(maxAngle, 360);
    // The sign of the automatic speed decides which way the swing sets out.
    pingPongRotationSpeed = autoRotationSpeed;
}

void LazySusan::OverrideStick(const AssetReference<SceneObject>& customAssetReferenceLazySusanStick) {
    SceneObject& pin = *lazySusanStick->Owner();
    // The default pin is only hidden, so that TryResetStickToDefault can show it again. The new
    // one takes its place and parent.
    pin.SetActive(false);
    overridingLazySuzanStick =
        Instantiate(customAssetReferenceLazySusanStick.Get(), pin.Position(), pin.Rotation(), pin.Parent())
            ->GetComponent<Project::LazySusanStick>();
}

void LazySusan::FaceFront() {
    rootRigidbody->SetRotation(frontRotation);
    rootRigidbody->SetAngularVelocity({});
    // Without this the jump would be heard as a fast turn in the next manual step.
    previousBodyRotation = frontRotation;
    currentMomentum = 0;
    // The target moves along with the body, or an active drive would pull the table back to where
    // it was.
    rotationJoint->targetRotation = LookRotation(ProjectOnPlane(frontRotation * Axis::Forward, Axis::Up));
}

void LazySusan::TryResetStickToDefault() {
    if (!overridingLazySuzanStick) return;
    // The field is cleared as the pin is destroyed, so LazySusanStick returns the default one from
    // here on.
    Destroy(std::exchange(overridingLazySuzanStick, nullptr)->Owner());
    lazySusanStick->Owner()->SetActive(true);
}

}
