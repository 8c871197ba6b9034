#pragma once

#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class DecorationObject;
class GamePrompt;
class HandGesture;
class IClipboardAnimation;
class IClipboardContext;
class IClipboardRefresh;
class IMiniGameConfig;
class MiniGameSequence;
class MiniGameSequenceStep;
class ModelPainter;
class Paintable;

/// What goals, distractions and the game's states know of every mini-game. Derive from it with `virtual`.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;

    virtual Ref<MiniGameSequence> Sequence() const = 0;
    virtual Ref<MiniGameSequenceStep> Step() const = 0;
    virtual Ref<IMiniGameConfig> GetConfig() const = 0;
    Ref<IMiniGameConfig> Config() const { return GetConfig(); }

    virtual bool HasStarted() const = 0;
    /// All three are false once it has stopped.
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsFinished() const = 0;
    virtual int CurrentProgress() const = 0;
    virtual int MaxProgress() const = 0;

    virtual void StartMiniGame() = 0;
    virtual void PauseMiniGame() = 0;
    virtual void ResumeMiniGame() = 0;
    /// From any state. Writes the result.
    virtual void StopMiniGame() = 0;
    /// Play is over; the banner follows, and then the stop. During a pause it waits for the resume.
    virtual void FinishMiniGame(bool fromTimerElapsed) = 0;

    /// Play has begun and the timers run.
    SafeEvent<> Started;
    /// With whether the countdown ended it.
    SafeEvent<bool> Finished;
    /// The result is in the step's storage.
    SafeEvent<> Stopped;
};

/// A source of prompts and hand gestures for the HUD.
class IGamePromptEvents {
public:
    virtual ~IGamePromptEvents() = default;

    SafeEvent<std::shared_ptr<GamePrompt>> OnShowPromptEvent;
    SafeEvent<> OnHidePromptEvent;
    SafeEvent<std::shared_ptr<HandGesture>> OnShowGestureEvent;
    SafeEvent<> OnHideGestureEvent;
};

class IMiniGameInitializable {
public:
    virtual ~IMiniGameInitializable() = default;
    virtual void InitializeMiniGame(Ref<MiniGameSequence> sequence, Ref<MiniGameSequenceStep> step) = 0;
};

// Capabilities, which goals and distractions look for on the running mini-game.

class IMiniGameWithClipboard : public virtual IMiniGame {
public:
    virtual Ref<IClipboardContext> GetClipboardContext() const = 0;
    virtual Ref<IClipboardRefresh> ClipboardRefresh() const = 0;
    virtual Ref<IClipboardAnimation> ClipboardAnimation() const = 0;

    SafeEvent<int> ClipboardUpdatedForStep;
};

class IMiniGameWithInputBlock : public virtual IMiniGame {
public:
    virtual void SetInputBlock(bool isBlocked) = 0;
};

class IMiniGameWithModelPainter : public virtual IMiniGame {
public:
    virtual Ref<ModelPainter> GetModelPainter() const = 0;
    virtual std::vector<Ref<Paintable>> Paintables() const = 0;
};

class IAssemblyMiniGame : public virtual IMiniGame {
public:
    /// For each decoration that counts as placed.
    SafeEvent<Ref<DecorationObject>> DecorationTracked;
};

}
