#pragma once

#include "engine/scene/SceneObject.h"

namespace Corvane::Project {

/// Something earned in single player.
class ISinglePlayerReward {
public:
    virtual ~ISinglePlayerReward() = default;
    /// What the saved progress knows it by, so it must never change.
    virtual std::string UniqueIdentifier() const = 0;
    /// The template that shows it, and the term that describes it.
    virtual Ref<SceneObject> VisualObject() const = 0;
    virtual std::string DescriptionKey() const = 0;
};

}
