/*
 * Supplies the tour with made-up contexts, so that windows can be opened outside their usual flow.
 * VisitSamples is the way in: it goes through the general windows, the multiplayer entry, each
 * country with its challenges, and then avatars, reveals and the remaining multiplayer samples.
 * Each sample builds a context and hands it to WindowTour::Visit, which returns after the window
 * has closed again. Some samples also need the game's services in a certain state, so a country is
 * selected or a session begun just before the visit. VisitStepCard stands apart, for callers that
 * have a step's scene loaded.
 */
#include "game/flow/mainmenu/MainMenuUiContext.h"
#include "game/flow/screens/challenges/BakingGoalsWindow.h"
#include "game/flow/screens/challenges/SpChallengeSelectWindow.h"
#include "game/flow/screens/postsession/RewardSequenceWindow.h"
#include "game/flow/screens/postsession/SpPostSessionWindow.h"
#include "game/flow/screens/settings/CreditsWindow.h"
#include "game/flow/screens/settings/SettingsWindow.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/flow/worldmap/SpWorldMapWindowContext.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/multiplayer/avatar/CreateAvatarContext.h"
#include "game/multiplayer/challenge/MpChallengeReveal.h"
#include "game/multiplayer/entry/EntryScreens.h"
#include "game/multiplayer/entry/ModeSelection.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/multiplayer/lobby/FreeformSelection.h"
#include "game/multiplayer/lobby/LobbyContext.h"
#include "game/ui/language/LanguageContext.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/MessageBoxWindow.h"
#include "game/ui/windows/PlaceholderWindow.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/WindowTour.h"

namespace Corvane::Project {
namespace {

using std::make_shared;

void VisitGeneralWindows(WindowTour& tour) {
    // These are opened without a context.
    for (const auto& id : {WindowID::Background(), WindowID::Loading(), WindowID::ActivityIndicator(),
                           WindowID::Singleplayer(), WindowID::PreSession(), WindowID::PostGame(), WindowID::Pause()}) {
        tour.Visit(id);
    }
    tour.Visit(WindowID::MainMenu(), make_shared<MainMenuUiContext>());
    tour.Visit(WindowID::Settings(), make_shared<SettingsWindowContext>());
    tour.Visit(WindowID::LanguageSelect(), make_shared<LanguageWindowContext>());
    tour.Visit(WindowID::Credits(), make_shared<CreditsWindowContext>());
    tour.Visit(WindowID::Placeholder(), make_shared<PlaceholderContext>(PlaceholderContext("Coming soon", {{"Back"}})));
    tour.Visit(WindowID::MessageBox(), make_shared<MessageBoxContext>("Out of flour", "The cupboard is bare."));

    // Covers every message config there is, so a newly added one is visited without a change here.
    for (const Ref<GenericMessageConfig>& message : GenericMessageConfig::Values()->Items()) {
        const std::shared_ptr<GenericMessageContext> context = message->GetMessageContext();
        // A message with an argument is set in another font.
        const std::string text = Localization::Translate(context->messageKey);
        // The text with two arguments is looked for first. One that holds both "{0}" and "{1}"
        // would also pass the second test, and would then be given a single argument.
        if (text.find("{1}") != std::string::npos)
            context->FormatMessageText("/home/wolfgang/Pictures", "Image 2.png");
        else if (text.find("{0}") != std::string::npos)
            context->FormatMessageText("WOLFGANG");
        // The message's name is the variant, which keeps the photographs of this one window apart.
        tour.Visit(WindowID::GenericMessagePopup(), context, message->Name());
    }
}

// Shows the goals, the rewards and the post-session window of one challenge. It leaves a session
// of that challenge running, which the next call of StepRunner::Begin unloads.
void VisitScreensOfACake(WindowTour& tour, const Ref<MiniGameSequenceConfig>& challenge) {
    const auto goals = make_shared<BakingGoalsWindowContext>();
    ChallengeContext progress(challenge);
    // The context holds a plain pointer to a local, which is sound while the window is open
    // because Visit does not return until it is hidden.
    goals->challengeContext = &progress;
    tour.Visit(WindowID::BakingGoals(), goals, challenge->Name());

    const Ref<CakeConfig> cake = challenge->GetCakeConfig();
    // A cake may lack either reward, and its null entry is then passed over. With both, the window
    // is visited twice under the same variant.
    for (const auto& [reward, method] : {std::pair(cake->CompletionReward(), RewardObtainMethod::CakeCompletion),
                                         std::pair(cake->ShareReward(), RewardObtainMethod::CakeSharing)}) {
        if (reward)
            tour.Visit(WindowID::RewardSequence(), make_shared<RewardSequenceWindowContext>(reward, method),
                       challenge->Name());
    }
    // The post-session context is given no challenge, so a session of this one is started before
    // the window opens.
    tour.steps.Begin(challenge);
    tour.Visit(WindowID::SpPostSession(), make_shared<SpPostSessionContext>(), challenge->Name());
}

void VisitMultiplayerEntryWindows(WindowTour& tour) {
    const auto menu = make_shared<MultiplayerWindowContext>();
    menu->SetMultiplayerAvailable(true);
    tour.Visit(WindowID::Multiplayer(), menu);

    const auto host = make_shared<MpHostGameContext>();
    host->SetGameMode(GameModeConfig::Classic());
    // One context serves both visits. The first shows the window before there is a room code, the
    // second with the code set and the controls enabled, so the order matters.
    tour.Visit(WindowID::MpHostGame(), host, "Waiting");
    host->SetRoomCode("ZEKWZ");
    host->SetUserInteractionEnabled(true);
    tour.Visit(WindowID::MpHostGame(), host);

    const auto join = make_shared<MpJoinGameContext>();
    // Interaction is switched on through the callback, which Visit runs once the window is shown.
    // The same context is used again below, then with a room code filled in beforehand.
    tour.Visit(WindowID::MpJoinGame(), join, "Empty", {join, [join] { join->SetUserInteractability(true); }});
    join->initialRoomCode = "EKWJB";
    tour.Visit(WindowID::MpJoinGame(), join, {}, {join, [join] { join->SetUserInteractability(true); }});

    tour.Visit(WindowID::ModeSelection(), make_shared<ModeSelectionContext>(GameModeConfig::Freeform()));

    // Outside a room the lobby has nobody in it; the party shows it full.
    const auto lobby = make_shared<MpLobbyContext>();
    lobby->Start();
    // The digit is dispatched after the window is shown, so that the countdown is in the
    // photograph. Start and Stop enclose the visit.
    tour.Visit(WindowID::MpLobby(), lobby, {}, {lobby, [lobby] { lobby->DispatchCountDownDigit(3); }});
    lobby->Stop();
    tour.Visit(WindowID::MpFreeformSelection(), make_shared<MpFreeformSelectionContext>());
}

}

// The countries' loop comes before the reveals, and each step below cleans up its own windows
// through Visit, so samples can be added between them.
void VisitSamples(WindowTour& tour) {
    VisitGeneralWindows(tour);
    VisitMultiplayerEntryWindows(tour);
    for (const Ref<CountryConfig>& country : CountryConfig::Values()->Items()) {
        const auto map = make_shared<SpWorldMapWindowContext>();
        map->SetInitialCountryConfig(country);
        tour.Visit(WindowID::SpWorldMap(), map, country->Name());

        // The challenge selection is given no country in its context, so the country is selected
        // in the controller first.
        Svc::WorldMapController()->SelectCountry(country);
        // One context lasts for the whole country, and its index moves on by one per challenge.
        // The third challenge is thus opened with an index two above the initial one.
        const auto selection = make_shared<SpChallengeSelectWindowContext>();
        for (const Ref<MiniGameSequenceConfig>& challenge : country->GetMiniGameSequenceConfigs()) {
            tour.Visit(WindowID::SpChallengeSelect(), selection, challenge->Name());
            // Counts challenges without steps too, or the index would fall behind the list.
            ++selection->initialCakeIndex;
            // A challenge without steps has nothing for a session to stand at, so its further
            // screens are left out.
            if (!challenge->Steps().empty()) VisitScreensOfACake(tour, challenge);
        }
    }

    // Avatar creation
    const auto avatar = make_shared<CreateAvatarContext>();
    // The three windows share one context, as stages of making the same avatar.
    for (const auto& id : {WindowID::MpSelectAvatarBase(), WindowID::MpCreateAvatar(), WindowID::MpFinaliseAvatar()})
        tour.Visit(id, avatar);

    // Reveals
    for (const Ref<CountryConfig>& country : CountryConfig::Values()->Items()) {
        const auto challenges = country->GetMiniGameSequenceConfigs();
        // A reveal needs at least one challenge to show.
        if (challenges.empty()) continue;
        tour.Visit(WindowID::MpChallengeReveal(), make_shared<MpChallengeRevealContext>(challenges, country),
                   country->Name());
    }
    tour.Visit(WindowID::MpReveal(), Held<RevealContext>(Svc::Reveal()->Context()));

    VisitMultiplayerStepSamples(tour);
    VisitDistractionSamples(tour);
    VisitJudgingSamples(tour);

    // Developer tools
    tour.Visit(WindowID::LagSimulation());
}

// The context belongs to the pre-game controller and is not made here, so the two flags set on it
// stay set after the visit.
void VisitStepCard(WindowTour& tour, std::string_view variant) {
    const Ref<PreGameContext> context = Svc::PreGameController()->GetPreGameContext();
    context->ShowContinueButton = context->ShowTimer = true;
    // The sequence is reset and started after the window is shown, in that order, so that the card
    // plays from its beginning on every visit.
    tour.Visit(WindowID::PreGame(), context, variant, {context, [context] {
                                                           context->DispatchSequenceReset();
                                                           context->DispatchSequenceStarted();
                                                       }});
}

}
