#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class MiniGameSequence;
class MiniGameSequenceStep;
class PlayPauseResumeTimeline;

/// What the pre-game state, its window and its intro share. They hand on to each other in the order of the events.
class PreGameContext final : public Object {
public:
    // Read from the game controller at every call.
    Ref<MiniGameSequence> GetCurrentMiniGameSequence() const;
    Ref<MiniGameSequenceStep> GetCurrentMiniGame() const;
    /// Empty on the first step.
    Ref<MiniGameSequenceStep> LastPlayedMiniGame() const;
    bool IsFirstMiniGame() const { return !LastPlayedMiniGame(); }
    std::vector<Ref<MiniGameSequenceStep>> GetRemainingMiniGames() const;

    bool ShowProgressBar() const { return !ShowContinueButton; }

    void DispatchSequenceReset() { SequenceReset.Dispatch(); }
    void DispatchSequenceStarted() { SequenceStarted.Dispatch(); }
    void DispatchSequenceContinued() { SequenceContinued.Dispatch(); }
    void DispatchSequenceCompleted() { SequenceCompleted.Dispatch(); }
    void DispatchSequenceSkipped() { SequenceSkipped.Dispatch(); }

    bool ShowContinueButton = false;
    /// Whether the mini-game's duration is shown.
    bool ShowTimer = false;
    Ref<PlayPauseResumeTimeline> CurrentTimeline;
    SafeEvent<> SequenceReset, SequenceStarted, SequenceContinued, SequenceCompleted, SequenceSkipped;
};

/// Owns the scene and the context of the screen before each mini-game: `Svc::PreGameController()`.
class PreGameController final : public Component {
public:
    Ref<PreGameContext> GetPreGameContext() { return &context; }
    Steps LoadPreGameScene();
    Steps UnloadPreGameScene();

private:
    void OnCreate() override;
    void OnDestroy() override;

    PreGameContext context;
};

/// Marks where the pre-game scene would offer a skip.
class PreGameSequenceSkip final : public Component {};

}
