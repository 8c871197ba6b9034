/*
 * Holds the data of one cake, filled in through Reflect and read through const getters, so code
 * that gets a cake can't change it by these.
 */
#pragma once

#include "engine/text/Localization.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

// Declarations are enough while these are only held by Ref; code that uses their members includes
// their headers itself.
class DialogueConfig;
class ISinglePlayerReward;
class SinglePlayerRewardConfig;

/// The cake of a challenge: its name, its ideal, what Tavia says about it and what it earns.
class CakeConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<CakeConfig>& type);

    // Gives the key to look up, not the translated name.
    const std::string& CakeNameLocalizationKey() const { return cakeNameLocalizationKey.key; }
    const AssetReferenceGameObject& CakePrefab() const { return cakePrefab; }
    const Ref<DialogueConfig>& Intro() const { return intro; }
    const Ref<DialogueConfig>& Outro() const { return outro; }
    const Ref<DialogueConfig>& Reward() const { return reward; }
    const Ref<DialogueConfig>& Share() const { return share; }
    // Returned by value, unlike the getters above: converting to the interface makes a new Ref, so
    // there is no stored one to refer to.
    Ref<ISinglePlayerReward> CompletionReward() const;
    Ref<ISinglePlayerReward> ShareReward() const;

private:
    Term cakeNameLocalizationKey;
    AssetReferenceGameObject cakePrefab;
    Ref<DialogueConfig> intro, outro, reward, share;
    Ref<SinglePlayerRewardConfig> completionRewardConfig, shareRewardConfig;
};

class CakeConfigs : public Enum<CakeConfig> {};

}
