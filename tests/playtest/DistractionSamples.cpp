/*
 * Shows the distraction windows of the multiplayer game to a window tour, with sample players in
 * place of a room. It first settles on two configurations, one aimed at a single player and one at
 * everybody else, then visits each window with a context built from them. Without any
 * configurations it visits nothing.
 */
#include "engine/assets/Assets.h"
#include "game/multiplayer/distractions/DistractionScreens.h"
#include "game/multiplayer/lobby/PlayerLists.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/WindowTour.h"
#include "tests/support/SamplePlayer.h"

namespace Corvane::Project {
namespace {

using std::make_shared;
using Testing::SamplePlayer;

// Null when no configuration has that name. The configurations must be loaded, which the caller
// checks first.
Ref<DistractionConfig> Named(std::string_view name) {
    for (const Ref<DistractionConfig>& config : DistractionConfigs::Values()->Items()) {
        if (config->Name() == name) return config;
    }
    return nullptr;
}

}

void VisitDistractionSamples(WindowTour& tour) {
    const auto configs = DistractionConfigs::Values();
    if (!configs || configs->Items().empty()) return;
    // One for a single victim, and one for everybody else, when there are such.
    Ref<DistractionConfig> single = Named("Mariachi_Fondant_ReferenceSabotage_Image"),
                           everyone = Named("Mariachi_Assembly_ConveyorBeltSabotageConfig");
    // Fills only what the names did not find, and keeps the first match of each kind.
    for (const Ref<DistractionConfig>& config : configs->Items()) {
        if (!single && config->Target() == DistractionTarget::SinglePlayer) single = config;
        if (!everyone && config->Target() == DistractionTarget::OtherPlayers) everyone = config;
    }
    // Any configuration will do in the end, so from here on neither is null, though both may be
    // the same one.
    if (!single) single = configs->Items().front();
    if (!everyone) everyone = single;

    const auto bob = make_shared<SamplePlayer>("Bartholomew");
    const auto chloe = make_shared<SamplePlayer>("Chloé");
    const auto dev = make_shared<SamplePlayer>("Dev");

    const auto confirm = make_shared<DistractionConfirmContext>();
    confirm->selectedDistraction = single;
    tour.Visit(WindowID::MpDistractionConfirm(), confirm);

    const auto appear = make_shared<DistractionAppearContext>();
    appear->selectedPlayer = bob;
    appear->selectedDistraction = everyone;
    tour.Visit(WindowID::MpDistractionAppear(), appear);

    // Outside a room the list is empty: the tour fills it as a room would.
    tour.Visit(WindowID::MpDistractionTarget(), make_shared<DistractionTargetContext>(), {},
               {Unowned, [bob, chloe, dev] {
                    // This runs later than the lines around it, so it holds the players by value.
                    // The list is displayed once all three have been added.
                    const auto list = Svc::Window()
                                          ->GetWindow(WindowID::MpDistractionTarget())
                                          ->GetComponentInChildren<SelectablePlayerListVisualizer>(Inactive::Include);
                    for (const auto& player : {bob, chloe, dev}) list->Add(player);
                    list->Display();
                }});

    // Visits one notice with a fresh context, so nothing carries over from the notice before.
    // Accepted and Rejected are set as opposites, and Bartholomew is the distractor in each.
    const auto notice = [&](const Ref<WindowID>& id, const Ref<DistractionConfig>& config, bool rejected,
                            std::shared_ptr<IPlayer> target) {
        const auto given = make_shared<DistractionGivenContext>();
        given->Accepted = !rejected;
        given->Rejected = rejected;
        given->Config = config;
        given->Distractor = bob;
        given->TargetPlayer = std::move(target);
        tour.Visit(id, given);
    };
    // A target is given only to the two notices about one other player; the rest get none.
    notice(WindowID::MpDistractionRejected(), single, true, nullptr);
    notice(WindowID::MpDistractionGivenToEveryone(), everyone, false, nullptr);
    notice(WindowID::MpDistractionGivenToPlayer(), single, false, chloe);
    notice(WindowID::MpDistractionUsedOnEveryone(), everyone, false, nullptr);
    notice(WindowID::MpDistractionUsedOnPlayer(), single, false, chloe);
    notice(WindowID::MpDistractionUsedOnYou(), single, false, nullptr);
}

}
