#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/enums/Enum.h"

// The three presets that a layer's setting points to. Times are in seconds.
namespace Corvane::Project {

class JointConfig;

enum class MovementAxis { X, Z };

/// How a layer hangs and swings before it is dropped.
class LayerDropConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<LayerDropConfig>& type);

    /// Above the stack.
    float dropHeight = 0.5f;
    bool moves = false;
    MovementAxis movementAxis = MovementAxis::X;
    /// The swing's reach, and its radians a second.
    float movementWiggleOffset = 0, movementWiggleIntensity = 0;
    bool rotates = false;
    /// Degrees a second.
    float rotationSpeed = 0;
    /// A turn to and fro on top of that: its degrees, and its radians a second.
    float rotationWiggleOffset = 0, rotationWiggleIntensity = 0;
};

/// How a good drop lands.
class LayerDropAnimationConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<LayerDropAnimationConfig>& type);

    float Duration() const { return std::max({dropDuration, stretchDuration, triggerPhysicsDelay}); }
    /// Starts at once. `callback` is where physics takes over.
    Sequence GetGoodDropSequence(const Ref<SceneObject>& layer, float targetY, Action<> callback) const;

private:
    void OnValidate(Validation& validation) override;

    Vector3 stretchScale{1};
    float dropDuration = 0.3f;
    AnimationCurve dropCurve;
    float stretchDuration = 0.6f;
    AnimationCurve stretchCurve;
    float triggerPhysicsDelay = 0.6f;
};

/// What holds a landed layer, and the push that sets the stack wobbling.
class LayerPhysicsConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<LayerPhysicsConfig>& type);

    const Ref<JointConfig>& GetJointConfig() const { return jointConfig; }
    Vector3 GetOnConnectForce(Vector3 dropOffset) const;

private:
    Ref<JointConfig> jointConfig;
    float minRandomForceOnConnect = 0, maxRandomForceOnConnect = 0, downwardForceOnConnect = 0,
          offsetForceMultiplier = 0;
};

class LayerDropConfigs : public Enum<LayerDropConfig> {};
class LayerDropAnimationConfigs : public Enum<LayerDropAnimationConfig> {};
class LayerPhysicsConfigs : public Enum<LayerPhysicsConfig> {};

}
