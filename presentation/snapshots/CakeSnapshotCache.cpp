/*
 * Holds one picture per player and a separate share picture in app-wide statics, so callers need
 * no instance.
 */
#include "presentation/snapshots/CakeSnapshotCache.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"

#include <unordered_map>

namespace Corvane::Project {
namespace {

AppStatic<std::unordered_map<Ref<IPlayer>, Ref<Texture>>> playerToSnapshot;
AppStatic<Ref<Texture>> sharePicture;

}

void CakeSnapshotCache::Add(const Ref<IPlayer>& player, Ref<Texture> snapshot) {
    // A second picture for the same player is refused and the first stays in place.
    if (!playerToSnapshot->try_emplace(player, std::move(snapshot)).second)
        throw ArgumentError("The player's cake has a picture already");
}

bool CakeSnapshotCache::TryGetValue(const Ref<IPlayer>& player, Ref<Texture>& snapshot) {
    const auto found = playerToSnapshot->find(player);
    // A miss overwrites the caller's variable with null, so nothing it held before survives.
    snapshot = found != playerToSnapshot->end() ? found->second : nullptr;
    return found != playerToSnapshot->end();
}

void CakeSnapshotCache::Clear() {
    // The pictures are destroyed while the map still lists them; other holders of a `Ref` lose
    // them too.
    for (const auto& [player, snapshot] : *playerToSnapshot) Destroy(snapshot);
    playerToSnapshot->clear();
}

Ref<Texture> CakeSnapshotCache::ShareCakeResultSnapshot() {
    return *sharePicture;
}

void CakeSnapshotCache::SetShareCakeResultSnapshot(Ref<Texture> snapshot) {
    *sharePicture = std::move(snapshot);
}

}
