/*
 * Holds the settings shared by the mini-games' configs: which fields are stored, how long a game
 * lasts and which combinations of settings are valid. The play time comes from `MaximumGameTime`
 * if that gives a value, and otherwise from the time the caller passes in. Validation covers the
 * scene and the two optional set-ups, whose flags and templates must match.
 */
#include "game/minigames/core/configs/MiniGameConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void MiniGameConfig::Reflect(TypeBuilder<MiniGameConfig>& type) {
    type.Base<MiniGameConfigBase>()
        .Field("scene", &MiniGameConfig::scene)
        .Field("titleKey", &MiniGameConfig::titleKey)
        .Field("descriptionKey", &MiniGameConfig::descriptionKey)
        .Field("displayProgressUi", &MiniGameConfig::displayProgressUi)
        .Field("miniGameVisualPrefab", &MiniGameConfig::miniGameVisualPrefab)
        .Field("miniGameIconUiPrefab", &MiniGameConfig::miniGameIconUiPrefab)
        .Field("progressSprite", &MiniGameConfig::progressSprite)
        .Field("timeWarningDisplayTime", &MiniGameConfig::timeWarningDisplayTime)
        .Field("clipboardBehaviour", &MiniGameConfig::clipboardBehaviour)
        .Field("clipboardTextOverrideTerm", &MiniGameConfig::clipboardTextOverrideTerm)
        .Field("previewSprite", &MiniGameConfig::previewSprite)
        .Field("testDuration", &MiniGameConfig::testDuration)
        .Field("defaultCameraID", &MiniGameConfig::defaultCameraID)
        .Field("overrideCameraSetup", &MiniGameConfig::overrideCameraSetup)
        .Field("cameraSetup", &MiniGameConfig::cameraSetup)
        .Field("overridePromptSetup", &MiniGameConfig::overridePromptSetup)
        .Field("promptSetup", &MiniGameConfig::promptSetup)
        .Field("sliderFeedbackPromptId", &MiniGameConfig::sliderFeedbackPromptId)
        .Field("sliderFeedbackCompleteHideDelay", &MiniGameConfig::sliderFeedbackCompleteHideDelay);
}

// The generation results and the step have no influence here; they are left unnamed because the
// interface passes them anyway.
Duration MiniGameConfig::CalculateMiniGameTime(Ref<SequenceGenerationResults>, Ref<MiniGameSequenceStep>,
                                               Duration baseGameTime) const {
    const std::optional<float> maximum = MaximumGameTime();
    // A maximum replaces the base time rather than capping it: with a maximum of 89.6 and a base
    // of 60 seconds the game lasts 90. Without one, the base time is returned unrounded.
    return maximum ? Duration::FromSeconds(Round(*maximum)) : baseGameTime;
}

void MiniGameConfig::OnValidate(Validation& validation) {
    validation.Expect(scene.IsValid(), "it needs a scene");
    // Reads as "if the flag is set, the template must be valid". With the flag off, a missing
    // template passes, and so does one that is set but not used. The prompt check below works the
    // same way.
    validation.Expect(!overrideCameraSetup || cameraSetup.IsValid(), "overrideCameraSetup needs a cameraSetup");
    validation.Expect(!overridePromptSetup || promptSetup.IsValid(), "overridePromptSetup needs a promptSetup");
}

}
