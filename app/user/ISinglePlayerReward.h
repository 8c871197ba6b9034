#pragma once

#include <string>

namespace Corvane::Project {

/// Something earned in single player.
class ISinglePlayerReward {
public:
    virtual ~ISinglePlayerReward() = default;

    /// What the saved progress knows it by, so it must never change.
    virtual std::string UniqueIdentifier() const = 0;
};

}
