/*
 * Shows the multiplayer windows between and after mini-games to the window tour, filled with
 * sample players instead of a live room. Each visit passes a window's ID and a context, and some
 * add an action that changes the window further. The windows that depend on the party are visited
 * with two and with six players, the reconnect windows once.
 */
#include "engine/animation/animator/Animator.h"
#include "game/multiplayer/postsession/MpPostSessionWindow.h"
#include "game/multiplayer/steps/StepScreens.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/WindowTour.h"
#include "tests/support/SamplePlayer.h"

namespace Corvane::Project {
namespace {

using std::make_shared;
using Testing::SamplePlayer;

// There are six names, so a count above 6 would read past the end of the array.
std::vector<std::shared_ptr<IPlayer>> SamplePlayers(int count) {
    static const char* names[] = {"Ann", "Bartholomew", "Chloé", "Dev", "Eun-ji", "Farida"};
    std::vector<std::shared_ptr<IPlayer>> players;
    for (int index = 0; index < count; ++index) players.push_back(make_shared<SamplePlayer>(names[index]));
    return players;
}

/// The tour has no room whose record says who has finished: the first rows are shown as the record would show them.
Action<> OpenOvens(Ref<WindowID> id, int count) {
    // The window is looked up when the action runs, not when it is made.
    return {Unowned, [id, count] {
                const Ref<Window> window = Svc::Window()->GetWindow(id);
                for (const auto& oven : window->GetComponentsInChildren<WaitingRoomPlayerReadyVisualizer>()) {
                    // Inactive rows stay as they are, and so do those further down. For six
                    // players the count passed is 3, so active rows at sibling indices 0 to 3
                    // open.
                    if (!oven->Owner()->Parent()->ActiveSelf() || oven->Owner()->Parent()->SiblingIndex() > count)
                        continue;
                    oven->GetComponent<Animator>()->SetBool("Open", true);
                    oven->Owner()->Find("Check")->SetActive(true);
                }
            }};
}

}

void VisitMultiplayerStepSamples(WindowTour& tour) {
    for (const int count : {2, 6}) {
        const auto players = SamplePlayers(count);
        // The first list leaves out Ann, the first sample player; the second holds everybody.
        auto waiting = make_shared<WaitingRoomContext>(std::vector(players.begin() + 1, players.end()), players);
        tour.Visit(WindowID::MpWaitingRoom(), waiting, fmt::format("{}", count),
                   OpenOvens(WindowID::MpWaitingRoom(), count / 2));
        const auto postGame = make_shared<PostGameContext>();
        postGame->PlayersInMiniGame = players;
        tour.Visit(WindowID::MpPostGame(), postGame, fmt::format("{}", count));
        const auto postSession = make_shared<MpPostSessionContext>();
        postSession->SetInteractionEnabled(true);
        // The action holds its own copy of the players, so it does not depend on this loop's
        // variables. The list is looked for among inactive objects too, and the timeline plays
        // with six players but not with two.
        tour.Visit(WindowID::MpPostSession(), postSession, fmt::format("{}", count),
                   {Unowned, [players] {
                        const auto list = Svc::Window()
                                              ->GetWindow(WindowID::MpPostSession())
                                              ->GetComponentInChildren<IPlayerListGui>(Inactive::Include);
                        for (const auto& player : players) list->Add(player);
                        // As it comes up after a minute without a decision.
                        if (players.size() > 2)
                            Svc::Window()
                                ->GetWindow(WindowID::MpPostSession())
                                ->GetComponentInChildren<PlayPauseResumeTimeline>()
                                ->Play();
                    }});
    }
    tour.Visit(WindowID::MpAllowReconnect(), make_shared<AllowReconnectContext>());
    // The action shares this context with the window, so the status is dispatched on the very
    // object that the window was given.
    const auto reconnect = make_shared<MpReconnectContext>();
    tour.Visit(WindowID::MpReconnect(), reconnect, {},
               {Unowned, [reconnect] { reconnect->DispatchStatusChanged("MpReconnectWindow.MissingMiniGameData"); }});
}

}
