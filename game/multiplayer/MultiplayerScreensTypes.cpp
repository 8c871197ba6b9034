#include "game/multiplayer/MultiplayerScreensTypes.h"

#include "engine/core/Reflection.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/judging/reactions/Reactions.h"
#include "game/multiplayer/judging/reveal/MpRevealVisuals.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/multiplayer/session/LocationProvider.h"
#include "game/multiplayer/states/MpChallengeStates.h"
#include "game/multiplayer/states/MpRevealStates.h"
#include "net/NetworkEvents.h"

namespace Corvane::Project {

void RegisterMultiplayerScreensTypes() {
    Types::Add<Reaction, Reactions, DisplayReactionEvent>();
    NetworkEventTypes::Add<DisplayReactionEvent>("Corvane.Project.UI.MpReveal.DisplayReactionEvent");
    Types::Add<LocationProvider, SelectSequenceEvent>();
    NetworkEventTypes::Add<SelectSequenceEvent>(
        "Corvane.Project.StateMachines.Main.MpLocationRevealState+SelectSequenceEvent");
    Types::Add<MpChallengeRevealVisuals, MpChallengeRevealCake, MpChallengeRevealWindow>();
    Types::Add<ShowPlayersEvent>();
    NetworkEventTypes::Add<ShowPlayersEvent>("Corvane.Project.StateMachines.Main.MpRevealState+ShowPlayersEvent");
    Types::Add<MpRevealVisuals, MpRevealWindow, ReactionList, ReactionListItem, ReactionDisplayVisual,
               ReactionDisplaySent, ReactionDisplayReceived>();
}

}
