#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/multiplayer/judging/reactions/ReactionTracker.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class Localize;
class Text;
class UiImage;
}

namespace Corvane::Project {

/// The reaction a player's cake got most, first among equals, as a badge with its name and "X" and its count. A cake
/// that got none shows `defaultReaction` and no count.
class PlayerReactionVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<PlayerReactionVisualizer>& type);

    /// The entry that the badge shows, none for an empty list.
    static std::optional<ReactionAmount> MostReceived(const std::vector<ReactionAmount>& received);

private:
    void OnDisplay() override;

    Ref<Text> playerNameText, reactionAmountText;
    Ref<UiImage> reactionImage;
    Ref<Localize> reactionLocalize;
    Ref<Reaction> defaultReaction;
    /// Shown only with a count, as the ground of `reactionAmountText`.
    Ref<SceneObject> reactionAmountBadge;
};

}
