/*
 * Defines what a mini-game's config answers to the rest of the game, in two layers. The shared
 * base ties an enum item to the `IMiniGameConfig` interface, so that one registry can hold full
 * configs as well as the overrides that stand in front of them. The full config stores its
 * settings as fields and hands them out through virtual getters. Callers therefore need not know
 * whether a field here or an override produced the answer.
 */
#pragma once

#include "engine/text/Localization.h"
#include "framework/core/enums/Enum.h"
#include "game/minigames/core/configs/IMiniGameConfig.h"

namespace Corvane::Project {

/// A config, or a challenge's override of one.
class MiniGameConfigBase : public EnumItem, public virtual IMiniGameConfig {
public:
    static void Reflect(TypeBuilder<MiniGameConfigBase>& type) { type.Base<EnumItem>(); }

    // The qualified call keeps this from calling itself. As the method is final, an override
    // answers with its own item name, not with that of the config it wraps.
    const std::string& Name() const final { return EnumItem::Name(); }
    /// In seconds; none lets the step's `baseGameDuration` stand.
    virtual std::optional<float> MaximumGameTime() const = 0;
};

// Items are typed as the shared base, so code that picks one from here must expect an override as
// well as a `MiniGameConfig`.
class MiniGameConfigs : public Enum<MiniGameConfigBase> {};

/// The base of each kind's config, which adds its own settings, `MaximumGameTime` and `CreateStorage`.
class MiniGameConfig : public MiniGameConfigBase {
public:
    static void Reflect(TypeBuilder<MiniGameConfig>& type);

    const AssetReferenceScene& Scene() const override { return scene; }
    // The localization key itself, not the translated text. The description and the clipboard text
    // are handed out the same way.
    const std::string& DisplayNameTerm() const override { return titleKey.key; }
    const std::string& DescriptionTerm() const override { return descriptionKey.key; }
    bool DisplayProgressUi() const override { return displayProgressUi; }
    const AssetReferenceSprite& ProgressSprite() const override { return progressSprite; }
    const AssetReferenceGameObject& MiniGameVisualPrefab() const override { return miniGameVisualPrefab; }
    const AssetReferenceGameObject& MiniGameIconUiPrefab() const override { return miniGameIconUiPrefab; }
    const AssetReferenceSprite& PreviewSprite() const override { return previewSprite; }
    Ref<CameraID> DefaultCameraID() const override { return defaultCameraID; }
    bool OverrideCameraSetup() const override { return overrideCameraSetup; }
    // Returned whether or not `overrideCameraSetup` is set, so ask `OverrideCameraSetup` first.
    // The prompt setup follows the same rule.
    const AssetReferenceGameObject& CameraSetup() const override { return cameraSetup; }
    bool OverridePromptSetup() const override { return overridePromptSetup; }
    const AssetReferenceGameObject& PromptSetup() const override { return promptSetup; }
    Ref<PromptId> SliderFeedbackPromptId() const override { return sliderFeedbackPromptId; }
    Duration SliderFeedbackCompleteHideDelay() const override { return sliderFeedbackCompleteHideDelay; }
    Duration TestDuration() const override { return testDuration; }
    Duration TimeWarningDisplayTime() const override { return timeWarningDisplayTime; }
    ClipboardBehaviour GetClipboardBehaviour() const override { return clipboardBehaviour; }
    const std::string& ClipboardOverrideText() const override { return clipboardTextOverrideTerm.key; }

    /// `MaximumGameTime` in whole seconds, or else `baseGameTime`.
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;

protected:
    void OnValidate(Validation& validation) override;

private:
    AssetReferenceScene scene;
    Term titleKey, descriptionKey;
    bool displayProgressUi = false;
    AssetReferenceGameObject miniGameVisualPrefab, miniGameIconUiPrefab;
    AssetReferenceSprite progressSprite;
    Duration timeWarningDisplayTime = Duration::FromSeconds(3);
    ClipboardBehaviour clipboardBehaviour = ClipboardBehaviour::Default;
    Term clipboardTextOverrideTerm;
    AssetReferenceSprite previewSprite;
    Duration testDuration = Duration::FromSeconds(60);
    Ref<CameraID> defaultCameraID;
    bool overrideCameraSetup = false;
    AssetReferenceGameObject cameraSetup;
    bool overridePromptSetup = false;
    AssetReferenceGameObject promptSetup;
    Ref<PromptId> sliderFeedbackPromptId;
    Duration sliderFeedbackCompleteHideDelay = Duration::FromSeconds(2);
};

}
