/*
 * Connects widgets bound to a reward with the user's state and the reward's own scene object. The
 * toggle subscribes in OnInitialize, draws in OnDisplay, redraws when its reward is earned and
 * unsubscribes in OnClear; the instantiater builds its object at each initialization.
 */
#include "game/flow/screens/postsession/RewardWidgets.h"

#include "app/user/UserService.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/Svc.h"

namespace Corvane::Project {

void SinglePlayerRewardToggle::Reflect(TypeBuilder<SinglePlayerRewardToggle>& type) {
    type.Base<Component>().Field("toggleObject", &SinglePlayerRewardToggle::toggleObject).Required();
    type.Field("showWhenEarned", &SinglePlayerRewardToggle::showWhenEarned);
}

void SinglePlayerRewardToggle::OnInitialize() {
    user = Svc::User()->CurrentUser();
    earnSinglePlayerReward = user->EarnSinglePlayerRewardEvent += {this, &SinglePlayerRewardToggle::OnRewardEarned};
}

void SinglePlayerRewardToggle::OnDisplay() {
    // With showWhenEarned false, an unearned reward gives false == false and the object shows;
    // earning the reward hides it.
    toggleObject->SetActive(user->HasEarnedSinglePlayerReward(Data()) == showWhenEarned);
}

void SinglePlayerRewardToggle::OnClear() {
    earnSinglePlayerReward.Reset();
}

void SinglePlayerRewardToggle::OnRewardEarned(Ref<ISinglePlayerReward> reward) {
    if (reward == Data()) Display();
}

void SinglePlayerRewardVisualInstantiater::Reflect(TypeBuilder<SinglePlayerRewardVisualInstantiater>& type) {
    type.Base<Component>();
    type.Field("parentTransform", &SinglePlayerRewardVisualInstantiater::parentTransform).Shorthand().Required();
}

void SinglePlayerRewardVisualInstantiater::OnInitialize() {
    // Old children go first; after Instantiate, this would destroy the new object too.
    DestroyAllChildren(parentTransform);
    visualObject = Instantiate(Data()->VisualObject(), parentTransform);
    SetLayerRecursive(visualObject, Layers::UI);
}

}
