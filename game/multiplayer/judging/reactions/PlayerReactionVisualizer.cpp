/*
 * Fills one badge with the reaction that a player's cake received most. The tracker service
 * supplies the counts for the player's GUID, MostReceived picks one entry, and OnDisplay writes
 * its sprite, term and count. Without a tracker or counts the default reaction takes its place.
 */
#include "game/multiplayer/judging/reactions/PlayerReactionVisualizer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/Svc.h"
#include "game/ui/lists/PlayerVisualizers.h"

#include <algorithm>

namespace Corvane::Project {

// The three fields without Required() may be unset, and OnDisplay tests each of them before use.
void PlayerReactionVisualizer::Reflect(TypeBuilder<PlayerReactionVisualizer>& type) {
    using Self = PlayerReactionVisualizer;
    type.Base<Component>()
        .Field("playerNameText", &Self::playerNameText)
        .Field("reactionImage", &Self::reactionImage)
        .Required()
        .Field("reactionLocalize", &Self::reactionLocalize)
        .Field("reactionAmountText", &Self::reactionAmountText)
        .Required()
        .Field("defaultReaction", &Self::defaultReaction)
        .Required()
        .Field("reactionAmountBadge", &Self::reactionAmountBadge);
}

// For the amounts 2, 5, 5 the result is the second entry; an empty list gives no value.
std::optional<ReactionAmount> PlayerReactionVisualizer::MostReceived(const std::vector<ReactionAmount>& received) {
    // The first of the largest: a stable order, largest first.
    const auto most = std::ranges::max_element(
        received, [](const ReactionAmount& a, const ReactionAmount& b) { return a.amount < b.amount; });
    if (most == received.end()) return std::nullopt;
    return *std::ranges::find_if(received, [&](const ReactionAmount& r) { return r.amount == most->amount; });
}

void PlayerReactionVisualizer::OnDisplay() {
    if (!Data()) return;
    if (playerNameText) playerNameText->SetLiteralText(ShownName(*Data()));
    // Count and badge are cleared first, so that the early returns below cannot leave a former
    // player's number standing.
    reactionAmountText->SetLiteralText("");
    if (reactionAmountBadge) reactionAmountBadge->SetActive(false);
    std::vector<ReactionAmount> received;
    if (const auto tracker = Svc::MultiplayerReactionTracker())
        received = tracker->GetReceivedReactions(Data()->GetGuid());
    // The amount 0 marks the default: a counted reaction has at least 1, so the zero test below
    // hides the count for the default alone.
    const ReactionAmount shown = MostReceived(received).value_or(ReactionAmount{0, defaultReaction});
    if (!shown.reaction) return;
    if (reactionLocalize) reactionLocalize->SetTerm(shown.reaction->ReactionKey());
    reactionImage->SetSprite(shown.reaction->GetSprite());
    if (shown.amount == 0) return;
    reactionAmountText->SetLiteralText("X" + std::to_string(shown.amount));
    if (reactionAmountBadge) reactionAmountBadge->SetActive(true);
}

}
