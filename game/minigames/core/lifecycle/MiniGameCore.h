#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceInjector.h"
#include "framework/ui/Held.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/storage/DefaultPlacementConfig.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "presentation/animation/CustomEase.h"

namespace Corvane::Framework {
class Window;
}

namespace Corvane::Project {

class CameraID;
class IDistractionProvider;
class MiniGameStorageBase;
class SlideButtonContext;

/// The life of every mini-game, and the helpers that they share. Derive from `MiniGame<TConfig, TStorage>`.
///
/// Created with its scene, initialised, started; 0.5 s; its intro; `Playing`; 0.2 s; `Ready`, timers, `Started`; play;
/// `Finished`; the HUD's banner; its closing animation; the result is written; `Stopped`; destroyed with its scene.
/// Whoever overrides a hook that has a body here calls that too.
class MiniGameCore : public MiniGameBase, public IMiniGameInitializable, public Injectable {
public:
    static void Reflect(TypeBuilder<MiniGameCore>& type);

    // In seconds.
    static constexpr float INTRO_DELAY = 0.5f;
    static constexpr float PRE_UI_DELAY = 0.2f;
    static constexpr float ZOOM_AND_WIGGLE_DELAY = 3;
    static constexpr float ZOOM_AND_WIGGLE_SHORT_DELAY = 1.5f;
    static constexpr float WIGGLE_DELAY = 1;
    static constexpr float INGREDIENT_POPULATE_DELAY = 1;
    static constexpr float IDLE_SHOW_UI_PROMPT_THRESHOLD = 4;

    MiniGameCore();

    Ref<MiniGameSequence> Sequence() const final { return sequence; }
    Ref<MiniGameSequenceStep> Step() const final { return step; }
    Ref<IMiniGameConfig> GetConfig() const final { return stepConfig; }
    Ref<MiniGameConfigBase> TestConfig() const final { return testConfig; }
    Ref<SequenceGenerationResults> ReferenceGenerationResults() const final { return generationResults; }
    const std::vector<Ref<MiniGameSequenceStep>>& ReferencedSteps() const;
    /// "MixingMiniGame in Sequence_Mariachi", for the log.
    std::string GetMiniGameInfo() const;

    MiniGameState State() const final { return miniGameState; }
    bool HasStarted() const final { return miniGameState > MiniGameState::NotStarted; }
    bool IsPlaying() const final { return miniGameState == MiniGameState::Playing; }
    bool IsPaused() const final { return miniGameState == MiniGameState::Paused; }
    bool IsFinished() const final { return miniGameState == MiniGameState::Finished; }
    bool WasPlayedToTheEnd() const final { return wasPlayedToTheEnd; }
    bool IsAdvancingStep() const override { return false; }
    bool IsDrawnAhead() const final { return drawnAhead; }
    int CurrentProgress() const override { return currentProgress; }
    int MaxProgress() const override { return maxProgress; }
    bool IsMultiplayerSession() const;

    void InitializeMiniGame(Ref<MiniGameSequence> sequence, Ref<MiniGameSequenceStep> step) override;
    void StartMiniGame() override;
    void PauseMiniGame() override;
    void ResumeMiniGame() override;
    void FinishMiniGame(bool fromTimerElapsed) override;
    void OnFinishBannerShown() override;
    void StopMiniGame() override;

    // Timers
    float MaxTime() const override { return gameTimer.MaxTime; }
    float CurrentTime() const override { return gameTimer.CurrentTime; }
    float MaxDisplayTime() const override { return MaxTime(); }
    float CurrentDisplayTime() const override { return CurrentTime(); }
    Duration TimeWarningDisplayTime() const override;
    GameTimer& GetGameTimer() final { return gameTimer; }
    GameTimer& AlwaysOnTimer() final { return alwaysOnTimer; }
    bool IsTimerPaused() const override { return IsPaused() || (IsTimerEnabled() && !gameTimer.IsRunning()); }
    bool IsTimerEnabled() const override;
    Duration CalculatePlayDuration(Ref<SequenceGenerationResults> results = nullptr) final;
    void StartTimer();
    void StopTimer();
    void ResumeTimer();
    virtual void SetTimerPaused(bool paused) { paused ? StopTimer() : ResumeTimer(); }

    // The hint for a player who does nothing
    void SetIdleTutorialEnabled(bool isEnabled);
    void ResetLastValidInteractionTime();
    /// Override it to raise the game's own prompt and gesture.
    virtual void ShowTutorial(bool fromTimer);
    virtual void HideTutorial();
    virtual void UserInteracted();

    // Cameras. A blend takes `cameraTransitionDuration` and `cameraTransitionEase` unless it is given others.
    virtual void ResetToDefaultCamera();
    virtual void SetActiveCamera(Ref<CameraID> id);
    virtual void ChangeToCamera(Ref<CameraID> id, std::optional<float> duration = {},
                                std::optional<CustomEase> ease = {});
    virtual Steps ChangeToCameraEnumerator(Ref<CameraID> id, std::optional<float> duration = {},
                                           std::optional<CustomEase> ease = {});

protected:
    /// The intro. It usually opens the window.
    virtual Steps OnStartMiniGame() = 0;
    /// The subclass starts, resets and listens to the timers itself.
    virtual bool ManuallyManageTimer() const { return false; }
    /// Seconds from the start of play to the first hint.
    virtual float InitialTutorialDelay() const { return 3; }
    /// Config, storage and earlier results are there. The scene's other components may not have been created yet.
    virtual void OnMiniGameInitialize() {}
    virtual Steps OnPostStartMiniGame() { return {}; }
    virtual void OnPauseMiniGame() {}
    virtual void OnResumeMiniGame() {}
    virtual void OnFinishMiniGame(bool fromTimerElapsed) { DispatchFinished(fromTimerElapsed); }
    /// Between the banner and the stop.
    virtual Steps FinishAnimationEnumerator() { return {}; }
    virtual void OnTimerElapsed() { FinishMiniGame(true); }
    /// Asked when the player begins to drag the finish slider.
    virtual bool ShouldShowSliderFeedback() { return false; }
    virtual void UpdateCameraSetup();
    virtual void UpdatePromptSetup();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The window gets the focus once it has been shown.
    void OpenWindowWithContext(AnyObject context);
    void CloseWindow();

    /// Moves what earlier steps made under `parent`, and gives those that were found.
    std::vector<Ref<SceneObject>> PlaceDefaultObjects(const std::vector<DefaultPlacementConfig>& configs,
                                                      const Ref<SceneObject>& parent);

    void RegisterSliderFeedbackEvents(const Ref<SlideButtonContext>& context, Ref<PromptId> promptId);
    void SetSliderFeedbackPrompt(Ref<PromptId> promptId) { slideFeedbackPromptId = std::move(promptId); }
    void DeregisterSliderFeedbackEvents(const Ref<SlideButtonContext>& context);

    Ref<SceneObject> cameraSetup;
    float cameraTransitionDuration = 0.3f;
    CustomEase cameraTransitionEase = Ease::InOutCirc;
    Ref<SceneObject> promptSetup;

    /// For the HUD: call `DispatchOnProgressChangedEvent` after changing them.
    int currentProgress = 0, maxProgress = 0;
    GameTimer gameTimer, alwaysOnTimer;
    bool showingTutorial = false;

private:
    /// The typed shell's part. `Bind` throws for a config or a storage of another class.
    virtual void Bind(const Ref<IMiniGameConfig>& config, const Ref<MiniGameStorageBase>& storage) = 0;
    virtual void WriteResult() = 0;

    /// Draws what play may draw while the loading screen still hides the scene, once every part of it has started.
    Steps DrawAhead();
    Steps StartGameEnumerator();
    Steps FinishEnumerator();
    void StopRoutines();
    void OnWindowShown(Ref<Window> window);
    void FocusWindow();
    void CheckIdleTutorial();
    Ref<SceneObject> ReplaceSetup(const Ref<SceneObject>& old, const Ref<SceneObject>& original);

    void OnSlideStartedDrag();
    void OnSlideCompleted();
    void OnSliderNotCompleted();
    Steps HideSliderFeedbackEnumerator();

    Ref<MiniGameConfigBase> testConfig;
    Injected<IDistractionProvider> distractionProvider;
    Ref<MiniGameSequence> sequence;
    Ref<MiniGameSequenceStep> step;
    Ref<IMiniGameConfig> stepConfig;
    std::shared_ptr<SequenceGenerationResults> generationResults;
    std::optional<Duration> calculatedPlayDuration;

    MiniGameState miniGameState = MiniGameState::NotStarted;
    bool wasPlayedToTheEnd = false;
    bool drawnAhead = false;
    /// A finish that waits for the pause to end: whether the timer ran out.
    std::optional<bool> finishedWhilePaused;
    Routine startGameRoutine, finishRoutine, drawAheadRoutine;

    Routine autoHideTutorialRoutine;
    float lastValidInteractionTime = 0;
    bool idleTutorialEnabled = true;

    Ref<PromptId> slideFeedbackPromptId, displayingSlideFeedbackPromptId;
    Routine hideSliderFeedbackRoutine;
    bool isShowingSliderFeedbackPrompt = false;
    Subscription timerElapsed;
    Subscription slideStartedDrag;
    Subscription slideCompleted;
    Subscription sliderNotCompleted;
    Subscription windowShown;
};

}
