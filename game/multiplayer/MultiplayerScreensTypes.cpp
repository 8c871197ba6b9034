/*
 * Registers the multiplayer screens' classes with the engine's reflection, along with three event
 * classes that also have an entry in the table of game messages.
 */
#include "game/multiplayer/MultiplayerScreensTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/judging/reactions/Reactions.h"
#include "game/multiplayer/judging/reveal/MpRevealVisuals.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/multiplayer/states/MpChallengeStates.h"
#include "game/multiplayer/states/MpRevealStates.h"

namespace Corvane::Project {

void RegisterMultiplayerScreensTypes() {
    // `Types` is the reflection's here, not the alias for `NetworkEventTypes` in
    // `RegisterGameMessages`; an entry in one does not make one in the other.
    Types::Add<Reaction, Reactions, DisplayReactionEvent>();
    Types::Add<LocationProvider, SelectSequenceEvent>();
    Types::Add<MpChallengeRevealVisuals, MpChallengeRevealCake, MpChallengeRevealWindow>();
    Types::Add<ShowPlayersEvent>();
    Types::Add<MpRevealVisuals, MpRevealWindow, ReactionList, ReactionListItem, ReactionDisplayVisual,
               ReactionDisplaySent, ReactionDisplayReceived>();
}

}
