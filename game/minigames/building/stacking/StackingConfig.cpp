/*
 * Binds the stacking settings to their serialized names, checks the values that the game can't do
 * without, and computes the pose of a swinging layer. The pose depends only on the settings, the
 * clock and the times passed in; nothing is stored between calls. Callers that ask for the same
 * moment therefore get the same pose.
 */
#include "game/minigames/building/stacking/StackingConfig.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/minigames/building/stacking/StackingStorage.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void StackingLayerConfig::Reflect(TypeBuilder<StackingLayerConfig>& type) {
    using Layer = StackingLayerConfig;
    // Required applies to the field named just before it, so `targetId` may stay empty while
    // `dropConfig` may not: GetDropPosition dereferences it unchecked.
    type.Field("targetId", &Layer::targetId).Field("dropConfig", &Layer::dropConfig).Required();
    type.Field("physicsConfig", &Layer::physicsConfig)
        .Required()
        .Field("animationConfig", &Layer::animationConfig)
        .Required();
    type.Field("stackDropOffset", &Layer::stackDropOffset).Field("applyButterCream", &Layer::applyButterCream);
    type.Field("transformOverride", &Layer::transformOverride).Field("layerType", &Layer::layerType);
    type.Field("placeHolderLayerTemplate", &Layer::placeHolderLayerTemplate);
    type.Field("minButterCreamFractionToContinue", &Layer::minButterCreamFractionToContinue);
    type.Field("buttercreamFractionThreshold", &Layer::buttercreamFractionThreshold);
    // The buttercream camera is optional; without one, the spreading step keeps the camera of the
    // drop.
    type.Field("stackingCameraID", &Layer::stackingCameraID)
        .Required()
        .Field("butterCreamCameraID", &Layer::butterCreamCameraID);
    type.Field("cakeGoodCollisionSound", &Layer::cakeGoodCollisionSound);
    type.Field("cakeBadCollisionSound", &Layer::cakeBadCollisionSound);
    type.Field("tableCollisionSound", &Layer::tableCollisionSound);
}

Vector3 DropUtilities::GetDropPosition(const StackingLayerConfig& stackingLayerConfig, float timeOffset) {
    const LayerDropConfig& drop = *stackingLayerConfig.dropConfig;
    // With a reach of 0.5 and an intensity of 2, the layer moves between -0.5 and 0.5 and comes
    // round about every 3.14 seconds. The phase follows the clock, not the last drop, so it does
    // not restart with each layer. `moves` is not looked at here.
    const float swing = std::sin((Time::Now() + timeOffset) * drop.movementWiggleIntensity) * drop.movementWiggleOffset;
    return stackingLayerConfig.stackDropOffset +
           (drop.movementAxis == MovementAxis::X ? Axis::Right : Axis::Forward) * swing;
}

Quaternion DropUtilities::GetDropRotation(const LayerDropConfig& drop, float previousDropTime, float timeOffset) {
    const float time = Time::Now() + timeOffset - previousDropTime;
    // A steady spin plus a sine, both 0 at the moment of the drop. At 90 degrees a second and no
    // wiggle, the layer has turned 180 degrees after 2 seconds. `rotates` is not looked at here.
    return AngleAxis(time * drop.rotationSpeed +
                         std::sin(time * drop.rotationWiggleIntensity) * drop.rotationWiggleOffset,
                     Axis::Up);
}

void StackingCakesMiniGameConfig::Reflect(TypeBuilder<StackingCakesMiniGameConfig>& type) {
    using Config = StackingCakesMiniGameConfig;
    type.Base<MiniGameConfig>()
        .Field("outputID", &Config::outputID)
        .Field("referenceTemplate", &Config::referenceTemplate)
        .Field("overrideReferenceTransform", &Config::overrideReferenceTransform)
        .Field("referenceTransformOverride", &Config::referenceTransformOverride)
        .Field("butterCreamResolution", &Config::butterCreamResolution)
        .Field("butterCreamBrushSize", &Config::butterCreamBrushSize)
        .Field("butterCreamBrushFadeFraction", &Config::butterCreamBrushFadeFraction)
        .Field("platformTemplate", &Config::platformTemplate)
        .Field("butterCreamApplicationLimit", &Config::butterCreamApplicationLimit)
        .Field("layerSettings", &Config::layerSettings);
}

void StackingCakesMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    // The resolution and the brush size both default to 0, which fails here, so each config has to
    // set them.
    validation.Expect(butterCreamResolution > 0 && butterCreamResolution <= StackingOutputData::MaxTextureSize,
                      "butterCreamResolution must be 1 to {}", StackingOutputData::MaxTextureSize);
    validation.Expect(butterCreamBrushSize > 0, "butterCreamBrushSize must be above 0");
    validation.Expect(platformTemplate.IsValid(), "it needs a platformTemplate");
}

std::shared_ptr<MiniGameStorageBase> StackingCakesMiniGameConfig::CreateStorage() const {
    // This has to be the type that StackingCakesMiniGame names as its storage, since
    // OnStopMiniGame puts its records into it.
    return std::make_shared<StackingCakesStorage>();
}

void StackingCakesConfigOverride::Reflect(TypeBuilder<StackingCakesConfigOverride>& type) {
    // Each value goes with a flag, and while the flag is off the base config's value is used. An
    // overriding layer list replaces the whole base list, even when it is empty; the two are not
    // merged.
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideOutputId", &StackingCakesConfigOverride::overrideOutputId)
        .Field("outputId", &StackingCakesConfigOverride::outputId)
        .Field("overrideStackingLayerConfigs", &StackingCakesConfigOverride::overrideStackingLayerConfigs)
        .Field("stackingLayerConfigArray", &StackingCakesConfigOverride::stackingLayerConfigArray);
}

}
