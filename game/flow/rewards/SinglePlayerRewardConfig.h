/*
 * Defines a reward as an enum item that answers ISinglePlayerReward from its own fields.
 */
#pragma once

#include "app/user/ISinglePlayerReward.h"
#include "engine/text/Localization.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

class SinglePlayerRewardConfig : public EnumItem, public ISinglePlayerReward {
public:
    static void Reflect(TypeBuilder<SinglePlayerRewardConfig>& type);

    /* The identity is the enum item's GUID, so a new visual or description key leaves it
       unchanged. */
    std::string UniqueIdentifier() const override { return EnumItemGuid(); }
    Ref<SceneObject> VisualObject() const override { return visualObject; }
    std::string DescriptionKey() const override { return descriptionKey.key; }

private:
    Ref<SceneObject> visualObject;
    Term descriptionKey;
};

class SinglePlayerRewardConfigs : public Enum<SinglePlayerRewardConfig> {};

}
