/*
 * Declares the parts of a reward display, which read the same kind of datum: a root that windows
 * populate, a description term, an object toggled by earned state and the reward's own object.
 * What OnInitialize acquires, a subscription or an instance, OnClear gives up.
 */
#pragma once

#include "app/user/ISinglePlayerReward.h"
#include "engine/core/Subscription.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/ui/lists/TextVisualizers.h"

namespace Corvane::Project {

class User;

// A class of its own rather than an alias, so that window headers can forward-declare it.
class SinglePlayerRewardBaseRootVisualizer final : public TypedRootDataVisualizer<ISinglePlayerReward> {};

class SinglePlayerRewardDescription final : public BaseTermVisualizer<ISinglePlayerReward> {
    std::string GetTerm() const override { return Data()->DescriptionKey(); }
};

/// Shows an object while the reward is earned, or while it is not.
class SinglePlayerRewardToggle final : public DataVisualizer<ISinglePlayerReward> {
public:
    static void Reflect(TypeBuilder<SinglePlayerRewardToggle>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;
    void OnClear() override;
    void OnRewardEarned(Ref<ISinglePlayerReward> reward);

    Ref<SceneObject> toggleObject;
    bool showWhenEarned = false;
    Ref<User> user;
    Subscription earnSinglePlayerReward;
};

/// Shows the reward's own object, in the interface.
class SinglePlayerRewardVisualInstantiater final : public DataVisualizer<ISinglePlayerReward> {
public:
    static void Reflect(TypeBuilder<SinglePlayerRewardVisualInstantiater>& type);

private:
    void OnInitialize() override;
    // Destroys the instance that OnInitialize made, not parentTransform, which stays for the next
    // reward.
    void OnClear() override { Destroy(visualObject); }

    Ref<SceneObject> parentTransform;
    Ref<SceneObject> visualObject;
};

}
