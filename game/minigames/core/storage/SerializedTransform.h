#pragma once

#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {
class Sequence;
}

namespace Corvane::Project {

class CustomEase;

/// A stored local pose.
class SerializedTransform {
public:
    static void Reflect(TypeBuilder<SerializedTransform>& type);

    SerializedTransform() = default;
    explicit SerializedTransform(const Ref<SceneObject>& targetToCopy) { StoreLocalTransform(targetToCopy); }

    void StoreLocalTransform(const Ref<SceneObject>& targetToCopy);
    void ApplyToLocalTransform(const Ref<SceneObject>& target) const;
    /// Adds position and angles, and multiplies the scale.
    void ApplyToLocalTransformAdditive(const Ref<SceneObject>& target, bool ignoreScale) const;
    Engine::Sequence TweenTransformToValues(const Ref<SceneObject>& target, float duration, bool local,
                                            bool ignoreScale, const CustomEase& ease) const;

    /// The first time, a scale of zero counts as one that was never set.
    void OnBeforeStore();

    Vector3 position{0};
    Vector3 eulerAngles{0};
    Vector3 scale{1};

private:
    bool serializedBefore = false;
};

}
