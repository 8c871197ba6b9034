/*
 * Keeps one sequence per player GUID for the whole app. Both ways out of the map, removing one
 * entry and clearing all, call the sequence's `Cleanup`, which its owner must do.
 */
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"

namespace Corvane::Project::MiniGameSequenceRepository {
namespace {
AppStatic<std::map<std::string, std::shared_ptr<MiniGameSequence>>> guidToSequence;
}

Ref<MiniGameSequence> GetOrCreate(const std::string& guid, Ref<MiniGameSequenceConfig> config,
                                  bool includeBakingGoals) {
    if (const Ref<MiniGameSequence> existing = TryGet(guid); existing && existing->Config() != config) Remove(guid);
    // `includeBakingGoals` counts only when a sequence is made here; one that is kept stays as it
    // was built.
    if (!TryGet(guid)) guidToSequence->emplace(guid, std::make_shared<MiniGameSequence>(config, includeBakingGoals));
    return TryGet(guid);
}

Ref<MiniGameSequence> Get(const std::string& guid) {
    if (!TryGet(guid)) throw ArgumentError("There is no sequence for the player {}", guid);
    return TryGet(guid);
}

Ref<MiniGameSequence> TryGet(const std::string& guid) {
    const auto found = guidToSequence->find(guid);
    return found == guidToSequence->end() ? nullptr : found->second;
}

bool Remove(const std::string& guid) {
    if (const Ref<MiniGameSequence> sequence = TryGet(guid)) sequence->Cleanup();
    // False means there was nothing under this GUID, which is not an error.
    return guidToSequence->erase(guid) > 0;
}

void Clear() {
    // Empties the shared map before the first `Cleanup`, so the loop runs over a map that nothing
    // else can change.
    for (const auto& [guid, sequence] : std::exchange(*guidToSequence, {})) sequence->Cleanup();
}

}
