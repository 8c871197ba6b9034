#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/core/storage/SerializedTransform.h"

namespace Corvane::Project {

struct ItemFlickTransformOverrideConfig;

enum class TransformOverrideStage { OnFork, InFlight };

/// Lets an item take one local pose while it sits on the fork and another in flight. The first record of a stage
/// counts.
class ItemFlickTransformOverride : public Component {
public:
    struct TransformOverride {
        static void Reflect(TypeBuilder<TransformOverride>& type);
        TransformOverrideStage stage = TransformOverrideStage::OnFork;
        SerializedTransform transform;
    };

    static void Reflect(TypeBuilder<ItemFlickTransformOverride>& type);

    void ApplyOverride(TransformOverrideStage stage);
    void ApplyOverrideAdditive(TransformOverrideStage stage, bool ignoreScale);
    void ApplyConfig(const ItemFlickTransformOverrideConfig& config);

private:
    const SerializedTransform* Find(TransformOverrideStage stage) const;

    std::vector<TransformOverride> transformOverrides;
};

struct ItemFlickTransformOverrideConfig {
    static void Reflect(TypeBuilder<ItemFlickTransformOverrideConfig>& type);

    /// Gives the object a component with these overrides.
    void SetupTransformOverride(const Ref<SceneObject>& target) const;

    std::vector<ItemFlickTransformOverride::TransformOverride> transformOverrides;
};

}
