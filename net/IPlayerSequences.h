#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Corvane::Project {

class MiniGameSequence;
class MiniGameSequenceConfig;

/// Another player's challenge as this device rebuilds it from what they publish: the challenge they name and the
/// records of their steps.
class IRemoteSequence {
public:
    virtual ~IRemoteSequence() = default;
    /// Empty until they have named a challenge or sent a record.
    virtual Ref<MiniGameSequence> Sequence() const = 0;
    /// They name their challenge by its identifier; what was built before goes. False, and nothing changes, for a
    /// challenge that this build does not know.
    virtual bool Assign(const std::string& challenge) = 0;
    /// The record of their step `index`, as they published it.
    virtual void Record(int index, const std::string& record) = 0;
    /// Forgets what was built here.
    virtual void Drop() = 0;
};

/// The game's side of the players' challenges, which the network passes what a player publishes. The game installs it
/// when it registers its types; until then nobody's challenge is known.
class IPlayerSequences {
public:
    virtual ~IPlayerSequences() = default;

    /// The sequence that this device plays; empty outside a challenge.
    virtual Ref<MiniGameSequence> LocalSequence() const = 0;
    /// The index of this device's current step, with its record; empty when there is none to send.
    virtual std::optional<std::pair<int, std::string>> LocalStepRecord() const = 0;
    /// The identifier by which the other players know a challenge.
    virtual std::string ChallengeId(const MiniGameSequenceConfig& config) const = 0;
    virtual std::unique_ptr<IRemoteSequence> RemoteSequenceOf(const std::string& player) = 0;
    /// The room is left: the other players' challenges go with it.
    virtual void ForgetRoom() = 0;

    static void Install(std::unique_ptr<IPlayerSequences> sequences);
    /// Null until one is installed.
    static IPlayerSequences* Installed();
};

}
