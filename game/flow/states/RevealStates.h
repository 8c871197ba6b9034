#pragma once

#include "engine/platform/ShareSheet.h"
#include "game/flow/GameState.h"
#include "game/flow/screens/postsession/RewardSequenceWindow.h"
#include "game/flow/screens/postsession/SpPostSessionWindow.h"

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project {

/// Has the finished cake rebuilt and presented.
class SpRevealState final : public GameState {
    void EnterState(GameStates previousState) override;
    Steps LoadRevealSceneEnumerator();
};

/// Grants the cake's rewards, and offers the next cake, a replay, the menu and sharing a photograph of it.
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

    /// False if there is none, or the player has it already.
    bool GrantReward(const Ref<ISinglePlayerReward>& reward, RewardObtainMethod method);
    void OnRewardSequenceEnded();
    /// Photographs the cake the first time, and shares the picture.
    Steps ShareEnumerator();
    Steps CreateShareImageEnumerator();
    Steps UnloadAndTransition(GameStates next);

    std::shared_ptr<SpPostSessionContext> spPostSessionContext = std::make_shared<SpPostSessionContext>();
    /// The whole snapshot, once it has been taken; it is cropped each time it is shared.
    Ref<Texture> shareImage;
    bool sharedCakeResult = false;
    bool isShowingReward = false;
};

}
