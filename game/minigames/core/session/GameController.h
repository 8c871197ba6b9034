#pragma once

#include "app/reports/AnalyticsSources.h"
#include "engine/core/DateTime.h"
#include "engine/core/data/Guid.h"
#include "framework/core/enums/Enum.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"

namespace Corvane::Project {

class BakingGoalConfig;
class DistractionConfig;
class IDistraction;
class ISinglePlayerReward;
class MiniGameSequenceConfig;
class SessionTools;

/// Runs one challenge as a session of steps, for the game's states: `Svc::GameController()`. Goals and rewards are
/// handed in here.
class GameController final : public Component, public IMissionAnalyticsSource {
public:
    static void Reflect(TypeBuilder<GameController>& type);

    /// Empty between sessions.
    Ref<MiniGameSequence> CurrentMiniGameSequence() const;
    /// Also empty before the first advance and after the last step.
    Ref<MiniGameSequenceStep> CurrentStep() const;
    /// Needs a session.
    bool IsFinished() const;
    const Guid& PlaySessionId() const { return playSessionId; }

    /// The session stands before its first step. One that still runs is stopped.
    void StartSession(Ref<MiniGameSequenceConfig> config, bool includeBakingGoals, bool isReconnect);
    void RestartSession(bool includeBakingGoals) { StartSession(LastPlayedSequenceConfig, includeBakingGoals, false); }
    /// Runs a sequence made elsewhere, without analytics and without a new play-session id.
    void AdoptSequence(std::shared_ptr<MiniGameSequence> sequence);
    void AdvanceToNextStep();
    void StopCurrentSession();
    Steps UnloadCurrentStep();
    Steps UnloadAndStopCurrentSession();

    /// The one whose scene is loaded, if any.
    const Ref<MiniGameBase>& CurrentMiniGameInstance() const { return currentMiniGameInstance; }
    template <class T> Ref<T> GetCurrentMiniGameInstance() const { return CheckedCast<T>(currentMiniGameInstance); }
    void RegisterMiniGameInstance(Ref<MiniGameBase> miniGame);
    void DeregisterMiniGameInstance(Ref<MiniGameBase> miniGame);
    /// Needs a mini-game.
    void StartCurrentMiniGame(DateTime startTime);
    void PauseCurrentMiniGame();
    void ResumeCurrentMiniGame();
    /// Its game timer and its always-on timer, for a player who has lost the room it is played in.
    void StopCurrentMiniGameTimers();
    void ApplyDistraction(Ref<DistractionConfig> distractionConfig);
    /// Those applied to the current mini-game, held until it is let go of.
    const std::vector<std::shared_ptr<IDistraction>>& AppliedDistractions() const { return distractions; }

    /// Both save the user at once if they add something.
    void CompleteBakingGoal(Ref<BakingGoalConfig> goal);
    void AddSinglePlayerReward(Ref<ISinglePlayerReward> reward);
    /// In the running challenge, unless another is given.
    bool IsBakingGoalCompleted(const Ref<BakingGoalConfig>& goal,
                               Ref<MiniGameSequenceConfig> sequenceConfig = nullptr) const;
    bool HasEarnedSinglePlayerReward(Ref<ISinglePlayerReward> reward) const;

    SessionTools& Tools() const { return *tools; }
    MissionFacts MissionAnalyticsFacts() const override;

    /// Kept after the session has stopped.
    Ref<MiniGameSequenceConfig> LastPlayedSequenceConfig;
    DateTime LastPlayedMiniGameStartTime;

    /// After it was initialised for the current step.
    SafeEvent<Ref<MiniGameBase>> MiniGameRegisteredEvent;
    SafeEvent<Ref<MiniGameBase>> MiniGameDeregisteredEvent;
    /// Only when it is new to the user.
    SafeEvent<Ref<MiniGameSequenceConfig>, Ref<BakingGoalConfig>> BakingGoalCompletedEvent;

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::shared_ptr<MiniGameSequence> currentMiniGameSequence;
    Ref<MiniGameBase> currentMiniGameInstance;
    /// They live as long as the mini-game that they act on.
    std::vector<std::shared_ptr<IDistraction>> distractions;
    Guid playSessionId;
    std::shared_ptr<SessionTools> tools;
};

}
