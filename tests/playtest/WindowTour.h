#pragma once

#include "framework/ui/windows/WindowID.h"
#include "tests/playtest/StepRunner.h"

#include <set>

namespace Corvane::Project {

/// Opens every window that has a template, photographs it and reads its text. For a game booted without its menus.
class WindowTour {
public:
    explicit WindowTour(Player& player) : player(player) {}

    /// What is wrong, one line each. A window that no sample opens is wrong too.
    std::vector<std::string> Run();

    /// Opens the window, inspects it and closes it. Does nothing for one without a template.
    void Visit(const Ref<WindowID>& id, AnyObject context = nullptr, std::string_view variant = {},
               Action<> afterOpening = nullptr);

    Player& player;
    StepRunner steps{player};
    /// When set, only the windows whose names begin with it.
    std::string only;

private:
    void VisitMiniGames();
    void Inspect(const std::string& name);

    std::set<Ref<WindowID>> seen;
    std::set<std::string> problems;
};

/// Visits each window that is no mini-game's, with sample data.
void VisitSamples(WindowTour& tour);
/// The screens between the steps of a multiplayer game, and after it.
void VisitMultiplayerStepSamples(WindowTour& tour);
/// The screens of a distraction turn, with made-up players.
void VisitDistractionSamples(WindowTour& tour);
/// The vote and the results, for made-up bakers.
void VisitJudgingSamples(WindowTour& tour);
/// Visits the card that announces the step whose scene is loaded.
void VisitStepCard(WindowTour& tour, std::string_view variant);

}
