/*
 * Copies a pose between a scene object and plain stored values, and applies it at once, on top of
 * the current pose, or as a tween. Angles are kept as Euler degrees and become a quaternion only
 * for tweening.
 */
#include "game/minigames/core/storage/SerializedTransform.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "presentation/animation/CustomEase.h"

namespace Corvane::Project {

void SerializedTransform::Reflect(TypeBuilder<SerializedTransform>& type) {
    type.Field("position", &SerializedTransform::position)
        .Field("eulerAngles", &SerializedTransform::eulerAngles)
        .Field("scale", &SerializedTransform::scale)
        .Field("serializedBefore", &SerializedTransform::serializedBefore);
}

void SerializedTransform::StoreLocalTransform(const Ref<SceneObject>& targetToCopy) {
    position = targetToCopy->LocalPosition();
    eulerAngles = targetToCopy->LocalEuler();
    scale = targetToCopy->LocalScale();
}

void SerializedTransform::ApplyToLocalTransform(const Ref<SceneObject>& target) const {
    target->SetLocalPosition(position);
    target->SetLocalEuler(eulerAngles);
    target->SetLocalScale(scale);
}

void SerializedTransform::ApplyToLocalTransformAdditive(const Ref<SceneObject>& target, bool ignoreScale) const {
    target->SetLocalPosition(target->LocalPosition() + position);
    // The angles are summed axis by axis, not composed as rotations: 30 and 20 about y give 50.
    target->SetLocalEuler(target->LocalEuler() + eulerAngles);
    if (!ignoreScale) target->SetLocalScale(target->LocalScale() * scale);
}

Sequence SerializedTransform::TweenTransformToValues(const Ref<SceneObject>& target, float duration, bool local,
                                                     bool ignoreScale, const CustomEase& ease) const {
    const Sequence sequence = Tweens::Sequence();
    const auto add = [&](const Tween& tween) {
        ease.ApplyTo(tween);
        // Inserting each tween at time 0 makes them run together rather than one after another.
        sequence.Insert(0, tween);
    };
    const Quaternion rotation = FromEuler(eulerAngles);
    add(local ? Tweens::LocalMove(target, position, duration) : Tweens::Move(target, position, duration));
    add(local ? Tweens::LocalRotate(target, rotation, duration) : Tweens::Rotate(target, rotation, duration));
    if (!ignoreScale) add(Tweens::Scale(target, scale, duration));
    return sequence;
}

void SerializedTransform::OnBeforeStore() {
    // The flag is set on the first call whatever the scale is, so a zero scale set after that is
    // kept. The limit is on the squared length, so only scales shorter than 0.00001 become 1.
    if (!std::exchange(serializedBefore, true) && glm::dot(scale, scale) < 1e-10f) scale = Vector3(1);
}

}
