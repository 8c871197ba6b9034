/*
 * Describes a decoration item to the reflection system, checks its data and builds decorations
 * from it. An item's look comes either from its prefab or from an object supplied at run time
 * through SetupWithProperties, along with the joint, physics and placement settings.
 * CreateInstance then hands the config to a new DecorationObject.
 */
#include "game/minigames/decorating/objects/DecorationConfig.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {

void DecorationConfig::Reflect(TypeBuilder<DecorationConfig>& type) {
    using Self = DecorationConfig;
    type.Base<EnumItem>()
        .Field("isPlaceable", &Self::isPlaceable)
        .Field("placementBehaviour", &Self::placementBehaviour)
        .Field("connectByParenting", &Self::connectByParenting)
        .Field("jointConnectionConfig", &Self::jointConnectionConfig)
        .Field("interactionGenerationMethod", &Self::interactionGenerationMethod)
        .Field("interactionRadius", &Self::interactionRadius)
        .Field("boxSize", &Self::boxSize)
        .Field("isTrickItem", &Self::isTrickItem)
        .Field("physicsConfig", &Self::physicsConfig)
        .Field("constrainOnConnect", &Self::constrainOnConnect)
        .Field("isSticky", &Self::isSticky)
        .Field("stickinessConfig", &Self::stickinessConfig)
        .Field("useGeneratedVisual", &Self::useGeneratedVisual)
        .Field("visualPrefab", &Self::visualPrefab)
        .Field("additionalVisualPrefab", &Self::additionalVisualPrefab)
        .Field("overrideVisualTransform", &Self::overrideVisualTransform)
        .Field("visualTransformOverride", &Self::visualTransformOverride)
        .Field("applyItemFlickConfig", &Self::applyItemFlickConfig)
        .Field("itemFlickTransformOverrideConfig", &Self::itemFlickTransformOverrideConfig)
        .Field("overrideAttachEffectColor", &Self::overrideAttachEffectColor)
        .Field("attachEffectColor", &Self::attachEffectColor)
        .Field("impactSound", &Self::impactSound);
}

void DecorationConfig::OnValidate(Validation& validation) {
    EnumItem::OnValidate(validation);
    // An item that cannot be placed may lack both a body and a visual.
    if (!isPlaceable) return;
    validation.Expect(bool(physicsConfig), "an item that can be placed needs a physicsConfig");
    // An item that wears the result of an earlier step passes without a prefab.
    validation.Expect(useGeneratedVisual || visualPrefab.IsValid(), "an item that can be placed needs a visual");
}

Ref<DecorationObject> DecorationConfig::CreateInstance() {
    // Nothing is cached: two calls make two separate scene objects with the same name.
    const auto decoration = SceneObject::Create(Name())->AddComponent<DecorationObject>();
    decoration->InitializeWithConfiguration(this);
    return decoration;
}

Ref<SceneObject> DecorationConfig::VisualPrefab() const {
    // A given visual wins even when the prefab is valid; with neither, the caller gets null.
    if (givenVisual) return givenVisual;
    return visualPrefab.IsValid() ? visualPrefab.Get() : nullptr;
}

void DecorationConfig::SetupWithProperties(const Ref<SceneObject>& visual, Ref<JointConfig> jointConfig,
                                           Ref<PhysicsConfig> physics, SpecialPlacementBehaviour behaviour) {
    // This changes the config itself, so it holds for whatever reads the config afterwards. A null
    // visual makes VisualPrefab fall back to the prefab, and a null joint config makes
    // DecorationObject::TryConnect refuse every target.
    givenVisual = visual;
    jointConnectionConfig = std::move(jointConfig);
    physicsConfig = std::move(physics);
    placementBehaviour = behaviour;
}

}
