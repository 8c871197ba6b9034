#pragma once

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"

namespace Corvane::Project {

/// Counts and completes a goal. Derive from `BaseBakingGoal<TConfig, TMiniGame>`.
class BakingGoalCore : public IBakingGoal {
public:
    /// The prompt when it is met, with its title for the mark.
    static constexpr const char* COMPLETED_TERM = "BakingGoals.Completed";

    /// Every kind inherits it: the tweak panel lists a running goal under its own name, with Complete Goal.
    static void Reflect(TypeBuilder<BakingGoalCore>& type);

    void Initialize(Ref<BakingGoalConfig> config) final;
    void MiniGameStarted(Ref<MiniGameBase> miniGame) final;
    void MiniGameFinished(Ref<MiniGameBase> miniGame) final;

    /// Over all the session's mini-games of its kind.
    virtual int CurrentProgress() const { return currentProgress; }
    int TargetProgress() const { return goalConfig->TargetProgress(); }

    SafeEvent<> OnUpdateProgress;

protected:
    virtual void OnMiniGameInitialize() {}
    /// Subscribe to the mini-game in the one, and unsubscribe or measure in the other.
    virtual void OnMiniGameStarted() {}
    virtual void OnMiniGameFinished() {}

    /// Call it after changing `currentProgress`.
    void UpdateProgress();
    bool IsTargetProgressAchieved() const;
    void CompleteGoal();

    int currentProgress = 0;

private:
    /// The typed shell's part.
    virtual const std::type_info& ConfigType() const = 0;
    virtual bool BindConfig(const Ref<BakingGoalConfig>& given) = 0;
    virtual bool Watches(const Ref<MiniGameBase>& given) const = 0;
    virtual void BindMiniGame(const Ref<MiniGameBase>& given) = 0;

    Ref<BakingGoalConfig> goalConfig;
    Ref<MiniGameBase> watched;
    bool isCompleted = false;
    /// The player quit the watched mini-game, whose leftovers earn nothing.
    bool wasAbandoned = false;
};

/// The base of a kind of goal. `TMiniGame` is the class or the interface that it watches.
template <class TConfig, class TMiniGame> class BaseBakingGoal : public BakingGoalCore {
public:
    const Ref<TConfig>& Config() const { return config; }
    const Ref<TMiniGame>& GetMiniGame() const { return miniGame; }

protected:
    Ref<TConfig> config;
    Ref<TMiniGame> miniGame;

private:
    const std::type_info& ConfigType() const final { return typeid(TConfig); }
    bool BindConfig(const Ref<BakingGoalConfig>& given) final { return bool(config = given.As<TConfig>()); }
    bool Watches(const Ref<MiniGameBase>& given) const final { return given.Is<TMiniGame>(); }
    void BindMiniGame(const Ref<MiniGameBase>& given) final { miniGame = given.As<TMiniGame>(); }
};

/// A goal of one kind, which reflection knows as that kind.
template <class TGoal> std::shared_ptr<IBakingGoal> MakeBakingGoal() {
    TypeOf<TGoal>();
    return std::make_shared<TGoal>();
}

}
