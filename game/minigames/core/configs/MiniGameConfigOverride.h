/*
 * Lets a challenge wrap a mini-game's config and change part of it while the shared one stays as
 * it is. The work is split in two: a plain class holds the wrapped config, the replacement values
 * and their flags, and a thin template adds the type of the wrapped config. The template's type
 * check feeds the validation in the plain class, and the cast in its typed getter rests on that
 * check.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfig.h"

namespace Corvane::Project {

/// Replaces a config's name, description, clipboard and cameras for one challenge, and passes every other question on.
class MiniGameConfigOverrideBase : public MiniGameConfigBase {
public:
    static void Reflect(TypeBuilder<MiniGameConfigOverrideBase>& type);

    const std::string& DisplayNameTerm() const override;
    const std::string& DescriptionTerm() const override;
    ClipboardBehaviour GetClipboardBehaviour() const override;
    const std::string& ClipboardOverrideText() const override;
    bool OverrideCameraSetup() const override;
    const AssetReferenceGameObject& CameraSetup() const override;
    Ref<CameraID> DefaultCameraID() const override;

    // From here on the wrapped config is asked on each call, so it must be set before any of these
    // getters is used.
    const AssetReferenceScene& Scene() const override { return baseConfig->Scene(); }
    bool DisplayProgressUi() const override { return baseConfig->DisplayProgressUi(); }
    const AssetReferenceSprite& ProgressSprite() const override { return baseConfig->ProgressSprite(); }
    const AssetReferenceGameObject& MiniGameVisualPrefab() const override { return baseConfig->MiniGameVisualPrefab(); }
    const AssetReferenceGameObject& MiniGameIconUiPrefab() const override { return baseConfig->MiniGameIconUiPrefab(); }
    const AssetReferenceSprite& PreviewSprite() const override { return baseConfig->PreviewSprite(); }
    bool OverridePromptSetup() const override { return baseConfig->OverridePromptSetup(); }
    const AssetReferenceGameObject& PromptSetup() const override { return baseConfig->PromptSetup(); }
    Ref<PromptId> SliderFeedbackPromptId() const override { return baseConfig->SliderFeedbackPromptId(); }
    Duration SliderFeedbackCompleteHideDelay() const override { return baseConfig->SliderFeedbackCompleteHideDelay(); }
    Duration TestDuration() const override { return baseConfig->TestDuration(); }
    Duration TimeWarningDisplayTime() const override { return baseConfig->TimeWarningDisplayTime(); }
    std::optional<float> MaximumGameTime() const override { return baseConfig->MaximumGameTime(); }
    // The wrapped config makes the storage, so code that expects the storage of that kind works
    // the same with an override.
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override { return baseConfig->CreateStorage(); }
    /// The base config answers this with its own `MaximumGameTime`, even where the override has another.
    Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults, Ref<MiniGameSequenceStep> step,
                                   Duration baseGameTime) const override;

    /// Whether this override sets its own clipboard behaviour, even to the base config's.
    bool OverridesClipboardBehaviour() const { return overrideClipboardBehaviour; }

protected:
    // Typed as the base of all configs; the template's `BaseConfig` gives the concrete type.
    const Ref<MiniGameConfigBase>& UntypedBaseConfig() const { return baseConfig; }
    // Tells whether `config` is of the kind that this override is for. `OnValidate` asks it about
    // `baseConfig`.
    virtual bool CanOverride(const Ref<MiniGameConfigBase>& config) const = 0;
    void OnValidate(Validation& validation) override;

private:
    Ref<MiniGameConfigBase> baseConfig;
    bool overrideDisplayName = false;
    Term displayName;
    bool overrideDescription = false;
    Term description;
    // One flag for the behaviour and its text: `clipboardTextOverride` is ignored while this is
    // false.
    bool overrideClipboardBehaviour = false;
    ClipboardBehaviour clipboardBehaviour = ClipboardBehaviour::Default;
    Term clipboardTextOverride;
    // True by default, so a new override leaves the camera setup to the base config. It must be
    // false for `overrideCameraSetup` and `cameraSetup` to count.
    bool useBaseCameraOverrideSetup = true;
    bool overrideCameraSetup = false;
    AssetReferenceGameObject cameraSetup;
    bool overrideDefaultCameraID = false;
    Ref<CameraID> defaultCameraID;
};

/// The base of a kind's override of its config class `T`. In `Reflect`: `type.Base<MiniGameConfigOverrideBase>()`.
template <class T> class MiniGameConfigOverride : public MiniGameConfigOverrideBase {
public:
    // The cast relies on `baseConfig` being a `T`, which `CanOverride` checks during validation.
    Ref<T> BaseConfig() const { return UntypedBaseConfig().template As<T>(); }

private:
    // Final, so that a kind's override cannot loosen the check that `BaseConfig` depends on.
    bool CanOverride(const Ref<MiniGameConfigBase>& config) const final { return config.Is<T>(); }
};

}
