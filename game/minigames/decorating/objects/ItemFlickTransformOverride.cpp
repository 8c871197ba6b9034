/*
 * Stores local poses by stage and applies the one asked for to the component's object. A config
 * hands its records to the component through SetupTransformOverride, and the Apply methods then
 * look them up with Find.
 */
#include "game/minigames/decorating/objects/ItemFlickTransformOverride.h"

#include "engine/core/Reflection.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Project {

void ItemFlickTransformOverride::TransformOverride::Reflect(TypeBuilder<TransformOverride>& type) {
    type.Field("stage", &TransformOverride::stage).Field("transform", &TransformOverride::transform);
}

void ItemFlickTransformOverride::Reflect(TypeBuilder<ItemFlickTransformOverride>& type) {
    type.Base<Component>().Field("transformOverrides", &ItemFlickTransformOverride::transformOverrides);
}

// The pointer leads into `transformOverrides`, so it must not be kept across ApplyConfig, which
// replaces the list.
const SerializedTransform* ItemFlickTransformOverride::Find(TransformOverrideStage stage) const {
    const auto found = std::ranges::find(transformOverrides, stage, &TransformOverride::stage);
    return found != transformOverrides.end() ? &found->transform : nullptr;
}

void ItemFlickTransformOverride::ApplyOverride(TransformOverrideStage stage) {
    // A stage without a record leaves the object's pose as it is.
    if (const SerializedTransform* pose = Find(stage)) pose->ApplyToLocalTransform(Owner());
}

void ItemFlickTransformOverride::ApplyOverrideAdditive(TransformOverrideStage stage, bool ignoreScale) {
    if (const SerializedTransform* pose = Find(stage)) pose->ApplyToLocalTransformAdditive(Owner(), ignoreScale);
}

void ItemFlickTransformOverride::ApplyConfig(const ItemFlickTransformOverrideConfig& config) {
    // Replaces the earlier records rather than adding to them.
    transformOverrides = config.transformOverrides;
}

void ItemFlickTransformOverrideConfig::Reflect(TypeBuilder<ItemFlickTransformOverrideConfig>& type) {
    type.Field("transformOverrides", &ItemFlickTransformOverrideConfig::transformOverrides).Shorthand();
}

void ItemFlickTransformOverrideConfig::SetupTransformOverride(const Ref<SceneObject>& target) const {
    // A second call reuses the component, so the object ends up with the last config's records
    // alone.
    GetOrAddComponent<ItemFlickTransformOverride>(target)->ApplyConfig(*this);
}

}
