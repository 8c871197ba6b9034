/*
 * Drives a booted game through the steps of a challenge by calling its controllers directly. Begin
 * opens a session at its first step; from there Skip passes a step by, while Play loads it, starts
 * it, lets the bot play and leaves it. The methods share the state of the game controller, so
 * Leave belongs after Start and before the next Load. Routines of the game are waited out through
 * Run, which makes each call here finish its work before the next one begins. The lookups at the
 * top turn names into the configs that the runner takes.
 */
#include "tests/playtest/StepRunner.h"

#include "app/scenes/SceneService.h"
#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/boot/SplashScreen.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

Ref<MiniGameSequenceConfig> FindChallenge(const std::string& name) {
    for (const Ref<MiniGameSequenceConfig>& challenge : Assets::LoadAll<MiniGameSequenceConfig>()) {
        // "Foo" finds an asset called "Foo" as well as one called "Sequence_Foo".
        if (challenge->Name() == name || challenge->Name() == "Sequence_" + name) return challenge;
    }
    // Reached when no challenge fits, so a challenge wins over a mini-game config of the same
    // name.
    for (const Ref<MiniGameConfigBase>& config : Assets::LoadAll<MiniGameConfigBase>()) {
        if (config->Name() != name) continue;
        const auto challenge = EnumItem::CreateInstance<ClassicSequenceConfig>();
        challenge->FillWithDummyData(config, config->TestDuration());
        return challenge;
    }
    throw Error("There is no challenge or mini-game config '{}'", name);
}

Ref<DistractionConfig> FindDistraction(const std::string& name) {
    for (const Ref<DistractionConfig>& config : Assets::LoadAll<DistractionConfig>()) {
        if (config->Name() == name) return config;
    }
    throw Error("There is no distraction '{}'", name);
}

std::vector<std::string> PlayableChallenges() {
    std::vector<std::string> names;
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        const std::string& name = challenge->Name();
        // The cut starts after the first underscore: "Sequence_Foo" has it at 8, so the name from
        // 9 on is kept. Without an underscore, npos + 1 wraps to 0 and the whole name stays.
        if (!challenge->IsLockedInUi() && challenge->IsShownInUi() && challenge->GetCountryConfig())
            names.push_back(name.substr(name.find('_') + 1));
    }
    return names;
}

// Blocks until the routine has ended, so the local that the condition captures by reference
// outlives the wait.
void StepRunner::Run(Steps steps) {
    const Routine routine = Routine::Start(std::move(steps));
    player.Await("a scene", [&] { return routine.Ended(); });
}

void StepRunner::Begin(Ref<MiniGameSequenceConfig> challenge) {
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
    // What an earlier session left open goes first: its window, then its scene and session, and
    // then the new session starts.
    Run(Svc::Window()->CloseAndWaitForHidden(WindowID::InGame()));
    Run(Svc::GameController()->UnloadAndStopCurrentSession());
    Svc::GameController()->StartSession(challenge, true, false);
    // A mini-game config by itself plays as the debug tools start it.
    if (!challenge->HasCakeConfig()) Svc::GameController()->CurrentMiniGameSequence()->MarkAsDummySequence();
    Svc::GameController()->AdvanceToNextStep();
}

void StepRunner::Skip() {
    // The results have to exist before the advance, since they are made for whichever step is
    // current.
    Svc::GameController()->CurrentMiniGameSequence()->GenerateNoInputResultsForCurrentStep();
    Svc::GameController()->AdvanceToNextStep();
}

Ref<MiniGameBase> StepRunner::Load() {
    const Ref<GameController> controller = Svc::GameController();
    // Start calls this again after a caller has loaded the step; returning early keeps the two
    // handlers below from being subscribed twice.
    if (controller->CurrentMiniGameInstance()) return controller->CurrentMiniGameInstance();
    Run(Svc::Scene()->LoadScene(controller->CurrentMiniGameSequence()->CurrentStep()->Config()->Scene()));
    const Ref<MiniGameBase> game = controller->CurrentMiniGameInstance();
    if (!game) throw Error("The step's scene registered no mini-game");
    game->Ready.Subscribe({this, &StepRunner::OnReady});
    game->Finished.Subscribe({this, &StepRunner::OnFinished});
    player.Wait(0.2f);
    // As the loading screen does, play waits until what it draws has been drawn ahead.
    player.Await("drawing ahead", [&] { return game->IsDrawnAhead(); }, 60);
    return game;
}

Ref<MiniGameBase> StepRunner::Start() {
    const Ref<MiniGameBase> game = Load();
    // Taking the distraction clears the field, so it is applied to one step and not to those that
    // follow.
    if (const Ref<DistractionConfig> forced = std::exchange(distraction, nullptr))
        Svc::GameController()->ApplyDistraction(forced);
    Svc::GameController()->StartCurrentMiniGame(DateTime::UtcNow());
    player.Await("the end of the intro", [&] { return game->HasStarted(); }, 60);
    return game;
}

void StepRunner::OnReady() {
    const auto context = std::make_shared<InGameWindowContext>();
    context->ShowPauseButton();
    Svc::Window()->Open(WindowID::InGame(), context);
}

void StepRunner::OnFinished(bool fromTimerElapsed) {
    const Action<> onShown = {Svc::GameController()->CurrentMiniGameInstance(), &MiniGameBase::OnFinishBannerShown};
    // The banner's callback has to run either way: with no in-game window to show the banner, it
    // is called after one second instead.
    if (!Svc::Window()->IsOpen(WindowID::InGame())) return void(Routine::WaitForSeconds(1, onShown));
    WindowID::InGame()->GetWindow().As<InGameWindow>()->ShowStageFinished(fromTimerElapsed, onShown);
}

void StepRunner::Leave() {
    const Ref<GameController> controller = Svc::GameController();
    player.Await(
        "the mini-game to stop",
        [&] { return controller->CurrentMiniGameInstance()->State() == MiniGameState::Stopped; }, 60);
    Run(Svc::Window()->CloseAndWaitForHidden(WindowID::InGame()));
    // The step is unloaded while it is still the current one; advancing first would change which
    // step that is.
    Run(controller->UnloadCurrentStep());
    controller->AdvanceToNextStep();
}

void StepRunner::Play() {
    bots.Play(player, Start());
    Leave();
}

}
