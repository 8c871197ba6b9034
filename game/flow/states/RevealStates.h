#pragma once

#include "engine/platform/ShareSheet.h"
#include "game/flow/GameState.h"
#include "game/flow/screens/postsession/RewardSequenceWindow.h"
#include "game/flow/screens/postsession/SpPostSessionWindow.h"

namespace Corvane::Engine {
class Image;
class Texture;
}

namespace Corvane::Project {

/// Has the finished cake rebuilt and presented.
class SpRevealState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps LoadRevealSceneEnumerator();
};

/// Photographs the cake, grants its rewards, and offers the next cake, a replay, the menu and sharing.
class SpPostSessionState final : public GameState {
    void EnterState(GameStates previousState) override;
    void ExitState(GameStates nextState) override;
    void OnBackButtonClick() override { OnMenuClicked(); }

    /// The window's buttons count for nothing while a reward is shown, or once one has been chosen.
    bool IsBusy() const { return isShowingReward || IsLeaving(); }
    void OnMenuClicked();
    void OnReplayClicked();
    void OnNextClicked();
    void OnShareClicked();
    void OnShareCallback(ShareResult result, const std::string& target);

    /// False if there is none, or the player has it already. The reward is the player's at once; its window waits for
    /// `first`, a message already open, to be answered, so that only one of them is on the screen.
    bool GrantReward(const Ref<ISinglePlayerReward>& reward, RewardObtainMethod method,
                     std::shared_ptr<Wait> first = nullptr);
    void ShowReward(const Ref<ISinglePlayerReward>& reward, RewardObtainMethod method);
    Steps ShowRewardAfter(std::shared_ptr<Wait> first, Ref<ISinglePlayerReward> reward, RewardObtainMethod method);
    void OnRewardSequenceEnded();
    Steps CreateShareImageEnumerator();
    Steps ShareEnumerator(Image picture);
    Steps UnloadAndTransition(GameStates next);

    std::shared_ptr<SpPostSessionContext> spPostSessionContext = std::make_shared<SpPostSessionContext>();
    /// The whole snapshot; it is cropped when it is shared.
    Ref<Texture> shareImage;
    bool sharedCakeResult = false;
    bool isShowingReward = false;
};

}
