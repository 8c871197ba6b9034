/*
 * Carries objects along a belt whose segments stay in place, and matches its animation and sound
 * to the speed. The belt finds its segments on creation and hands itself to them; from then on
 * each segment asks it on every physics step whether it moves and how fast. Speed and movement are
 * held by the belt alone, so a change reaches the segments on their next step.
 */
#include "game/minigames/core/conveyor/ConveyorBelt.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {

void ConveyorBeltSegment::Reflect(TypeBuilder<ConveyorBeltSegment>& type) {
    using Self = ConveyorBeltSegment;
    type.Base<Component>().Field("direction", &Self::direction).Field("rigidbody", &Self::rigidbody).Required();
    type.Field("rotationRoot", &Self::rotationRoot);
}

void ConveyorBeltSegment::OnValidate(Validation& validation) {
    validation.Expect(rigidbody->isKinematic, "its body must be kinematic");
    validation.Expect(direction == ConveyorBeltDirection::Straight || rotationRoot, "a corner needs a rotationRoot");
}

void ConveyorBeltSegment::OnCreate() {
    // Taken once. `OnFixedUpdate` sends the body back here on each step, so a segment that is
    // shifted later is pulled back while the belt runs.
    startPosition = Owner()->Position();
    startRotation = Owner()->Rotation();
    renderers = GetComponentsInChildren<Renderer>();
}

// Sets the body back by one step's travel, then moves it to its start. The body thus sweeps
// forward on each step and carries what rests on it, yet ends where it began.
void ConveyorBeltSegment::OnFixedUpdate() {
    if (!conveyorGroup || !conveyorGroup->IsMoving()) return;
    const float travel = conveyorGroup->CurrentSpeed() * Time::FixedDelta();
    if (direction == ConveyorBeltDirection::Straight) {
        rigidbody->SetPosition(rigidbody->Position() - Owner()->Forward() * travel);
    } else {
        // A corner turns 90 degrees per unit of travel: at speed 2 and a step of 0.02 seconds,
        // travel is 0.04 and the angle 3.6 degrees, with its sign set by the direction.
        const Quaternion back = AngleAxis(travel * (direction == ConveyorBeltDirection::Left ? 90 : -90), Axis::Up);
        const Vector3 pivot = rotationRoot->Position();
        rigidbody->SetPosition(pivot + back * (rigidbody->Position() - pivot));
        rigidbody->SetRotation(back * rigidbody->Rotation());
        rigidbody->MoveRotation(startRotation);
    }
    rigidbody->MovePosition(startPosition);
}

void ConveyorBelt::Reflect(TypeBuilder<ConveyorBelt>& type) {
    type.Base<Component>()
        .Field("defaultSpeed", &ConveyorBelt::defaultSpeed)
        .Field("beltLoopSound", &ConveyorBelt::beltLoopSound);
}

void ConveyorBelt::OnCreate() {
    segments = GetComponentsInChildren<ConveyorBeltSegment>();
    for (const Ref<ConveyorBeltSegment>& segment : segments) segment->SetConveyorGroup(this);
}

void ConveyorBelt::OnUpdate() {
    if (!isMoving) return;
    // Summed up rather than computed as time multiplied by speed, so a new speed changes the pace
    // without a jump: 2 seconds at speed 1 and then 1 second at speed 2 give 4.
    currentTime += Time::Delta() * CurrentSpeed();
    for (const Ref<ConveyorBeltSegment>& segment : segments) {
        for (const Ref<Renderer>& renderer : segment->Renderers())
            renderer->properties.SetFloat("_AnimationTime", currentTime);
    }
}

float ConveyorBelt::CurrentSpeed() {
    if (!currentSpeed) currentSpeed = defaultSpeed;
    return *currentSpeed;
}

void ConveyorBelt::SetConveyorSpeed(float speed) {
    currentSpeed = speed;
    UpdateSound();
}

void ConveyorBelt::SetConveyorMovementAllowed(bool allowed) {
    isMoving = allowed;
    UpdateSound();
}

void ConveyorBelt::UpdateSound() {
    // Playback starts at the first call, even for a belt that is not moving. Stopping the belt
    // only sets the velocity to 0, and the same player is kept.
    if (!beltLoopSoundPlayer) beltLoopSoundPlayer = beltLoopSound.Play(Owner());
    beltLoopSoundPlayer->SetModifier(AudioPlayableModifier::Velocity(), isMoving ? CurrentSpeed() : 0);
}

}
