#pragma once

#include "engine/render/Texture.h"

namespace Corvane::Project {

class IPlayer;

/// Keeps the picture of each player's cake for the rest of a session.
class CakeSnapshotCache {
public:
    /// Takes the picture over. Throws if the player has one already.
    static void Add(const Ref<IPlayer>& player, Ref<Texture> snapshot);
    static bool TryGetValue(const Ref<IPlayer>& player, Ref<Texture>& snapshot);
    /// Destroys the players' pictures, but not the share picture.
    static void Clear();

    /// The local player's cropped share picture; may be empty.
    static Ref<Texture> ShareCakeResultSnapshot();
    static void SetShareCakeResultSnapshot(Ref<Texture> snapshot);
};

}
