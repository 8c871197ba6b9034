/*
 * Tours the game's windows and mini-games and gathers the text problems found on the way. Run has
 * the samples call Visit for each window, then plays into each step of each challenge, and both
 * paths end in Inspect. Inspect looks at all windows that are open at that moment, noting them as
 * seen and adding to one set of problems. Run finally compares the seen windows with all known
 * ids, so that check has to come last.
 */
#include "tests/playtest/WindowTour.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/TextProblems.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/screens/pregame/MiniGameWidgets.h"
#include "game/minigames/core/session/GameController.h"
#include "game/narrative/NarrativeService.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

/// The other steps' cards wait beside the screen, and are checked when their turn comes.
std::vector<Ref<SceneObject>> WaitingCards(const Window& window) {
    std::vector<Ref<SceneObject>> cards;
    for (const auto& card : window.GetComponentsInChildren<MiniGameRootVisualizer>()) {
        const float middle = RectTransform::Of(card->Owner())->ScreenRect().Center().x;
        const bool isInList = card->Owner()->Parent()->GetComponent<MiniGameListVisualizer>() != nullptr;
        // A card counts as waiting when its middle is off the screen. On a screen 1920 wide, a
        // middle at -5 or 1925 waits, while one at 1900 is checked though part of it may be cut
        // off.
        if (isInList && (middle < 0 || middle > float(Screen::Width()))) cards.push_back(card->Owner());
    }
    return cards;
}

/// Seconds for entrances to end, and for a mini-game's first hint to appear.
constexpr float TimeToSettle = 2.5f, TimeToHint = 4;

/// The kit's icons sit beside their labels, never under them.
bool IsIcon(const Graphic& graphic) {
    const auto* image = dynamic_cast<const UiImage*>(&graphic);
    return image && image->sprite && image->sprite->AssetName().starts_with("Icon");
}

bool HasTemplate(const Ref<WindowID>& id) {
    // An id of any other type counts as having a template; a loadable one needs a valid reference.
    const auto loadable = id.As<PlatformAgnosticWindowIDLoadable>();
    return !loadable || loadable->Template().IsValid();
}

}

std::vector<std::string> WindowTour::Run() {
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
    Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    VisitSamples(*this);
    // With a filter set, the mini-games are left out altogether.
    if (only.empty()) VisitMiniGames();
    for (const Ref<WindowID>& id : WindowID::Values()->Items()) {
        if (HasTemplate(id) && !seen.contains(id) && id->Name().starts_with(only))
            problems.insert(fmt::format("No sample opens {}", id->Name()));
    }
    // The set has dropped duplicates and sorted the lines.
    return {problems.begin(), problems.end()};
}

void WindowTour::Visit(const Ref<WindowID>& id, AnyObject context, std::string_view variant, Action<> afterOpening) {
    // Skipped windows are not marked as seen; Run applies the same two tests before it reports
    // one.
    if (!HasTemplate(id) || !id->Name().starts_with(only)) return;
    const Ref<Window> window = Svc::Window()->Open(id, std::move(context));
    player.Await(id->Name(), [&] { return window->State() == WindowState::Shown; });
    afterOpening();
    player.Wait(TimeToSettle);
    Inspect(variant.empty() ? id->Name() : fmt::format("{}-{}", id->Name(), variant));
    Svc::Window()->Close(id);
    // Waiting for the window to hide keeps it out of the next inspection, which reads all open
    // windows.
    player.Await(id->Name(), [&] { return window->State() == WindowState::Hidden; });
}

void WindowTour::VisitMiniGames() {
    for (const Ref<MiniGameSequenceConfig>& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        for (int index = 0; index < int(challenge->Steps().size()); ++index) {
            steps.Begin(challenge);
            // Each step gets a fresh session: for index 2 two steps are skipped, which leaves the
            // third as the current one.
            for (int earlier = 0; earlier < index; ++earlier) steps.Skip();
            const std::string name = fmt::format("{}-{}", challenge->Name(), index);
            // The card needs the scene loaded but play not yet begun, so loading is done apart
            // from Start.
            steps.Load();
            VisitStepCard(*this, name);
            const Ref<MiniGameBase> game = steps.Start();
            player.Wait(TimeToHint);
            Inspect(name);
            // Ends play at once, as Leave waits for the mini-game to stop.
            game->FinishMiniGame(false);
            steps.Leave();
        }
    }
}

void WindowTour::Inspect(const std::string& name) {
    player.Shot(name);
    std::vector<Ref<SceneObject>> roots, waiting;
    for (const Ref<Window>& window : Svc::Window()->OpenWindows()) {
        seen.insert(window->ID());
        std::vector<Ref<SceneObject>> cards = WaitingCards(*window);
        // These lines carry no name of the visit, so the same problem met on several visits is
        // kept once. Overlaps below are prefixed with it.
        for (std::string& problem : FindTextProblems(window->Owner(), cards)) problems.insert(std::move(problem));
        roots.push_back(window->Owner());
        waiting.insert(waiting.end(), cards.begin(), cards.end());
    }
    for (std::string& problem :
         FindTextOverlaps(roots, waiting, [](const Graphic& graphic) { return IsIcon(graphic); }))
        problems.insert(fmt::format("{}: {}", name, std::move(problem)));
}

}
