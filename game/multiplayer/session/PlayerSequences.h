#pragma once

#include "net/IPlayerSequences.h"

namespace Corvane::Project {

/// The players' challenges as the game keeps them: this device's is the game controller's, another player's one of the
/// repository's, or their own copy of this device's challenge while their records come before their challenge's name.
class PlayerSequences final : public IPlayerSequences {
public:
    Ref<MiniGameSequence> LocalSequence() const override;
    std::optional<std::pair<int, std::string>> LocalStepRecord() const override;
    std::string ChallengeId(const MiniGameSequenceConfig& config) const override;
    std::unique_ptr<IRemoteSequence> RemoteSequenceOf(const std::string& player) override;
    void ForgetRoom() override;
};

}
