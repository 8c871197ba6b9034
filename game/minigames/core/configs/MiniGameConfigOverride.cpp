/*
 * Answers a challenge's questions about a mini-game by choosing between values held here and those
 * of `baseConfig`. Flags make the choice setting by setting, so one can be replaced while the rest
 * still follow the base config. Nothing is copied from it, so a change there shows through on the
 * next call. The fallbacks dereference `baseConfig` unchecked and rely on it being one that
 * `CanOverride` accepts, which validation asks for.
 */
#include "game/minigames/core/configs/MiniGameConfigOverride.h"

#include "engine/core/Reflection.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void MiniGameConfigOverrideBase::Reflect(TypeBuilder<MiniGameConfigOverrideBase>& type) {
    using Self = MiniGameConfigOverrideBase;
    type.Base<MiniGameConfigBase>()
        .Field("baseConfig", &Self::baseConfig)
        .Field("overrideDisplayName", &Self::overrideDisplayName)
        .Field("displayName", &Self::displayName)
        .Field("overrideDescription", &Self::overrideDescription)
        .Field("description", &Self::description)
        .Field("overrideClipboardBehaviour", &Self::overrideClipboardBehaviour)
        .Field("clipboardBehaviour", &Self::clipboardBehaviour)
        .Field("clipboardTextOverride", &Self::clipboardTextOverride)
        .Field("useBaseCameraOverrideSetup", &Self::useBaseCameraOverrideSetup)
        .Field("overrideCameraSetup", &Self::overrideCameraSetup)
        .Field("cameraSetup", &Self::cameraSetup)
        .Field("overrideDefaultCameraID", &Self::overrideDefaultCameraID)
        .Field("defaultCameraID", &Self::defaultCameraID);
}

// The flag alone decides: once it is set, even an empty `displayName` wins over the base config's.
const std::string& MiniGameConfigOverrideBase::DisplayNameTerm() const {
    return overrideDisplayName ? displayName.key : baseConfig->DisplayNameTerm();
}

const std::string& MiniGameConfigOverrideBase::DescriptionTerm() const {
    return overrideDescription ? description.key : baseConfig->DescriptionTerm();
}

ClipboardBehaviour MiniGameConfigOverrideBase::GetClipboardBehaviour() const {
    return overrideClipboardBehaviour ? clipboardBehaviour : baseConfig->GetClipboardBehaviour();
}

// The own text counts only when this override also chooses `TextOverride`. With its behaviour set
// to `Default`, the base config's text comes back, so read `GetClipboardBehaviour` before using
// the text.
const std::string& MiniGameConfigOverrideBase::ClipboardOverrideText() const {
    const bool hasOwnText = overrideClipboardBehaviour && clipboardBehaviour == ClipboardBehaviour::TextOverride;
    return hasOwnText ? clipboardTextOverride.key : baseConfig->ClipboardOverrideText();
}

// With `useBaseCameraOverrideSetup` false the local flag decides alone, so it can also switch off
// a setup that the base config turns on.
bool MiniGameConfigOverrideBase::OverrideCameraSetup() const {
    return useBaseCameraOverrideSetup ? baseConfig->OverrideCameraSetup() : overrideCameraSetup;
}

// With both flags false, `OverrideCameraSetup` answers false while this still returns the base
// config's setup, so the flag has to be asked first.
const AssetReferenceGameObject& MiniGameConfigOverrideBase::CameraSetup() const {
    return overrideCameraSetup && !useBaseCameraOverrideSetup ? cameraSetup : baseConfig->CameraSetup();
}

Ref<CameraID> MiniGameConfigOverrideBase::DefaultCameraID() const {
    return overrideDefaultCameraID ? defaultCameraID : baseConfig->DefaultCameraID();
}

Duration MiniGameConfigOverrideBase::CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                                           Ref<MiniGameSequenceStep> step,
                                                           Duration baseGameTime) const {
    return baseConfig->CalculateMiniGameTime(std::move(generationResults), std::move(step), baseGameTime);
}

void MiniGameConfigOverrideBase::OnValidate(Validation& validation) {
    validation.Expect(CanOverride(baseConfig), "it needs a baseConfig of its own kind");
    validation.Expect(!(overrideCameraSetup && useBaseCameraOverrideSetup),
                      "overrideCameraSetup has no effect unless useBaseCameraOverrideSetup is false");
}

}
