#pragma once

#include "framework/assets/AssetReferenceScene.h"
#include "framework/core/time/Duration.h"
#include "game/hud/clipboard/ClipboardBehaviour.h"

namespace Corvane::Project {

class CameraID;
class MiniGameSequenceStep;
class MiniGameStorageBase;
class PromptId;
class SequenceGenerationResults;

/// What every mini-game's config answers. A kind's own config interface derives from it with `virtual`.
class IMiniGameConfig : public IClipboardBehaviourContext {
public:
    virtual const std::string& Name() const = 0;
    virtual const AssetReferenceScene& Scene() const = 0;
    virtual const std::string& DisplayNameTerm() const = 0;
    virtual const std::string& DescriptionTerm() const = 0;

    virtual bool DisplayProgressUi() const = 0;
    virtual const AssetReferenceSprite& ProgressSprite() const = 0;
    virtual const AssetReferenceGameObject& MiniGameVisualPrefab() const = 0;
    virtual const AssetReferenceGameObject& MiniGameIconUiPrefab() const = 0;
    virtual const AssetReferenceSprite& PreviewSprite() const = 0;

    virtual Ref<CameraID> DefaultCameraID() const = 0;
    /// Whether these templates replace the set-ups in the scene.
    virtual bool OverrideCameraSetup() const = 0;
    virtual const AssetReferenceGameObject& CameraSetup() const = 0;
    virtual bool OverridePromptSetup() const = 0;
    virtual const AssetReferenceGameObject& PromptSetup() const = 0;

    virtual Ref<PromptId> SliderFeedbackPromptId() const = 0;
    virtual Duration SliderFeedbackCompleteHideDelay() const = 0;

    /// The play time when it is started alone.
    virtual Duration TestDuration() const = 0;
    /// The HUD warns when less than this is left.
    virtual Duration TimeWarningDisplayTime() const = 0;
    virtual Duration CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                           Ref<MiniGameSequenceStep> step, Duration baseGameTime) const = 0;

    /// An empty storage of its kind, for one step.
    virtual std::shared_ptr<MiniGameStorageBase> CreateStorage() const = 0;
};

}
