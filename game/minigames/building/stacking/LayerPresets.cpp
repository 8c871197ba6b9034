/*
 * Holds the presets for how a cake layer moves, drops and connects, and registers their fields for
 * reflection. Two of them also compute: one builds the tween sequence of a good drop, the other
 * the force applied when a layer connects.
 */
#include "game/minigames/building/stacking/LayerPresets.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/minigames/core/physics/JointConfig.h"

namespace Corvane::Project {

void LayerDropConfig::Reflect(TypeBuilder<LayerDropConfig>& type) {
    type.Base<EnumItem>()
        .Field("dropHeight", &LayerDropConfig::dropHeight)
        .Field("moves", &LayerDropConfig::moves)
        .Field("movementAxis", &LayerDropConfig::movementAxis)
        .Field("movementWiggleOffset", &LayerDropConfig::movementWiggleOffset)
        .Field("movementWiggleIntensity", &LayerDropConfig::movementWiggleIntensity)
        .Field("rotates", &LayerDropConfig::rotates)
        .Field("rotationSpeed", &LayerDropConfig::rotationSpeed)
        .Field("rotationWiggleOffset", &LayerDropConfig::rotationWiggleOffset)
        .Field("rotationWiggleIntensity", &LayerDropConfig::rotationWiggleIntensity);
}

void LayerDropAnimationConfig::Reflect(TypeBuilder<LayerDropAnimationConfig>& type) {
    type.Base<EnumItem>()
        .Field("stretchScale", &LayerDropAnimationConfig::stretchScale)
        .Field("dropDuration", &LayerDropAnimationConfig::dropDuration)
        .Field("dropCurve", &LayerDropAnimationConfig::dropCurve)
        .Field("stretchDuration", &LayerDropAnimationConfig::stretchDuration)
        .Field("stretchCurve", &LayerDropAnimationConfig::stretchCurve)
        .Field("triggerPhysicsDelay", &LayerDropAnimationConfig::triggerPhysicsDelay);
}

// The curves serve as eases, whose value is the share of the way from start to target: 1 puts the
// layer at targetY, and 0 brings it back to the scale it started with. The comparison is exact, so
// a curve that ends at 0.999 is reported.
void LayerDropAnimationConfig::OnValidate(Validation& validation) {
    EnumItem::OnValidate(validation);
    validation.Expect(dropCurve.Evaluate(dropCurve.EndTime()) == 1,
                      "dropCurve must end at 1, or the layer doesn't land");
    validation.Expect(stretchCurve.Evaluate(stretchCurve.EndTime()) == 0,
                      "stretchCurve must end at 0, or the stretch stays");
}

// The drop and the stretch both start at time 0 and run side by side, each with its own duration.
// The callback's delay also counts from the start of the sequence, not from the landing: with a
// dropDuration of 0.4 and a triggerPhysicsDelay of 0.3, it fires 0.1 seconds before the drop ends.
Sequence LayerDropAnimationConfig::GetGoodDropSequence(const Ref<SceneObject>& layer, float targetY,
                                                       Action<> callback) const {
    return Tweens::Sequence()
        .Append(Tweens::MoveY(layer, targetY, dropDuration).SetEase(dropCurve))
        .Insert(0, Tweens::Scale(layer, stretchScale, stretchDuration).SetEase(stretchCurve))
        .InsertCallback(triggerPhysicsDelay, std::move(callback));
}

void LayerPhysicsConfig::Reflect(TypeBuilder<LayerPhysicsConfig>& type) {
    type.Base<EnumItem>()
        .Field("jointConfig", &LayerPhysicsConfig::jointConfig)
        .Required()
        .Field("minRandomForceOnConnect", &LayerPhysicsConfig::minRandomForceOnConnect)
        .Field("maxRandomForceOnConnect", &LayerPhysicsConfig::maxRandomForceOnConnect)
        .Field("downwardForceOnConnect", &LayerPhysicsConfig::downwardForceOnConnect)
        .Field("offsetForceMultiplier", &LayerPhysicsConfig::offsetForceMultiplier);
}

// Adds up three parts: a push in a random direction, a push along the drop offset and a constant
// pull down. The result differs from call to call, even for the same offset.
Vector3 LayerPhysicsConfig::GetOnConnectForce(Vector3 dropOffset) const {
    // Turning the forward axis about the up axis keeps the random push level, so it never lifts
    // the layer or presses it down.
    const Vector3 direction = AngleAxis(Random::Shared().Range(0.0f, 360.0f), Axis::Up) * Axis::Forward;
    // The offset part grows with the miss: an offset of 0.5 along x with a multiplier of 4 adds 2
    // along x, and a centred drop adds nothing. A positive multiplier pushes towards the side the
    // offset points to, a negative one against it.
    return direction * Random::Shared().Range(minRandomForceOnConnect, maxRandomForceOnConnect) +
           dropOffset * offsetForceMultiplier + Axis::Down * downwardForceOnConnect;
}

}
