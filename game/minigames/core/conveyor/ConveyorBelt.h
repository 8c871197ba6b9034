#pragma once

#include "engine/physics/Rigidbody.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class ConveyorBelt;

/// A kinematic piece of belt that carries what rests on it while it stays in place: in each physics step it jumps back
/// and then travels home.
class ConveyorBeltSegment : public Component {
public:
    /// A straight one carries along its z axis; a corner turns things round its pivot, 90 degrees a second at speed 1.
    enum class ConveyorBeltDirection { Straight, Left, Right };

    static void Reflect(TypeBuilder<ConveyorBeltSegment>& type);

    void SetConveyorGroup(Ref<ConveyorBelt> conveyor) { conveyorGroup = std::move(conveyor); }
    const std::vector<Ref<Renderer>>& Renderers() const { return renderers; }

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnValidate(Validation& validation) override;

    ConveyorBeltDirection direction = ConveyorBeltDirection::Straight;
    Ref<Rigidbody> rigidbody;
    /// A corner's pivot.
    Ref<SceneObject> rotationRoot;

    Ref<ConveyorBelt> conveyorGroup;
    Vector3 startPosition;
    Quaternion startRotation;
    std::vector<Ref<Renderer>> renderers;
};

/// Sets the speed of the segments below it, scrolls their pattern and hums.
class ConveyorBelt : public Component {
public:
    static void Reflect(TypeBuilder<ConveyorBelt>& type);

    /// In units a second. The first reading fixes it at the default if none was set.
    float CurrentSpeed();
    bool IsMoving() const { return isMoving; }
    void SetConveyorSpeed(float speed);
    void SetConveyorMovementAllowed(bool allowed);

private:
    void OnCreate() override;
    void OnStart() override { UpdateSound(); }
    void OnUpdate() override;
    void OnDestroy() override { AudioPlayerExtensions::Stop(beltLoopSoundPlayer); }
    void UpdateSound();

    float defaultSpeed = 0.2f;
    AudioPlayable beltLoopSound;

    std::vector<Ref<ConveyorBeltSegment>> segments;
    std::optional<float> currentSpeed;
    /// How far it has run.
    float currentTime = 0;
    bool isMoving = true;
    std::shared_ptr<AudioPlayer> beltLoopSoundPlayer;
};

}
