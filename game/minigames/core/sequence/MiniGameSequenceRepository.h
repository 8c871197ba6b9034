#pragma once

#include "game/minigames/core/sequence/MiniGameSequence.h"

/// The other players' sequences, by `IPlayer::GetGuid`.
namespace Corvane::Project::MiniGameSequenceRepository {

/// One that exists is given as it is, whatever the config.
Ref<MiniGameSequence> GetOrCreate(const std::string& guid, Ref<MiniGameSequenceConfig> config, bool includeBakingGoals);
/// Where `TryGet` is empty, `Get` throws.
Ref<MiniGameSequence> Get(const std::string& guid);
Ref<MiniGameSequence> TryGet(const std::string& guid);
bool Remove(const std::string& guid);
void Clear();

}
