/*
 * Carries a reward into its window and one signal back out: the opener fills a context with the
 * reward and how it was obtained, the window reads both on show, and the context's event tells the
 * opener that the presentation is over.
 */
#pragma once

#include "app/user/ISinglePlayerReward.h"
#include "framework/core/routines/Routine.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Localize;
class TimelinePlayer;
}

namespace Corvane::Project {

class PrettyButton;
class SinglePlayerRewardBaseRootVisualizer;

enum class RewardObtainMethod { CakeCompletion, CakeSharing };

// Both inputs are const, so one context describes one reward for its whole life.
struct RewardSequenceWindowContext : Object {
    RewardSequenceWindowContext(Ref<ISinglePlayerReward> reward, RewardObtainMethod method)
        : singlePlayerReward(std::move(reward)), rewardObtainMethod(method) {}

    const Ref<ISinglePlayerReward> singlePlayerReward;
    const RewardObtainMethod rewardObtainMethod;
    /// The outro has played. Whoever opened the window closes it.
    SafeEvent<> SequenceEndedEvent;
};

/// Presents a new reward: an intro, a loop until the player closes it, and an outro.
class RewardSequenceWindow final : public WindowLoadableWithContext<RewardSequenceWindowContext>,
                                   public IOnWindowHidden {
public:
    static constexpr const char* CAKE_COMPLETION_KEY = "RewardSequenceWindow.CategoryCakeCompletion";
    static constexpr const char* CAKE_SHARING_KEY = "RewardSequenceWindow.CategoryCakeSharing";

    static void Reflect(TypeBuilder<RewardSequenceWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHidden() override;
    void OnIntroDone();
    void OnCloseRequested();

    Ref<TimelinePlayer> intoTimeline, loopingTimeline, outroTimeline;
    Ref<SinglePlayerRewardBaseRootVisualizer> singlePlayerRewardBaseRootVisualizer;
    Ref<Localize> categoryLocalize;
    Ref<PrettyButton> closeButton;
    // One routine serves intro and outro: the outro can't start before the intro's callback has
    // set canClickCloseButton.
    Routine timelineRoutine;
    // True from the intro's end to the first close request or the next show.
    bool canClickCloseButton = false;
};

}
