#pragma once

#include "game/minigames/core/sequence/MiniGameSequence.h"

/// The other players' sequences, by `IPlayer::GetGuid`.
namespace Corvane::Project::MiniGameSequenceRepository {

/// One that exists of the same challenge is given as it is; one of another challenge is cleaned up and made afresh, so
/// that nothing of an earlier game is taken for this one's.
Ref<MiniGameSequence> GetOrCreate(const std::string& guid, Ref<MiniGameSequenceConfig> config, bool includeBakingGoals);
/// Where `TryGet` is empty, `Get` throws.
Ref<MiniGameSequence> Get(const std::string& guid);
Ref<MiniGameSequence> TryGet(const std::string& guid);
bool Remove(const std::string& guid);
void Clear();

}
