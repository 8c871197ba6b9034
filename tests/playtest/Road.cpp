/*
 * Walks a Player through the game's screens by reading the current state and tapping the control
 * that leads on. Repeat is the engine: after each frame it asks whether the goal is reached, gives
 * a dialogue the first turn, and otherwise takes one step, forward to a challenge or back to the
 * main menu. Steps may do nothing, since the next turn tries again. OnFrame, called by the
 * player's frames, records the states passed and restarts the clock by which Repeat knows that it
 * is stuck.
 */
#include "tests/playtest/Road.h"

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/data/Guid.h"
#include "engine/scene/Scene.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/screens/challenges/ChallengeWidgets.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/narrative/NarrativeService.h"
#include "game/narrative/box/DialogueUIController.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/windows/WindowService.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

namespace {

/// In states. Whoever needs more is going in circles.
constexpr size_t LongestRoad = 200;
// In seconds.
constexpr float LongestStay = 60;
constexpr float TimeToRead = 1.2f;
constexpr float TimeToLook = 0.5f;

bool IsShown(const Ref<WindowID>& window) {
    return window->Exists() && window->State() == WindowState::Shown;
}

// Looks the field up by name through reflection, so private controls can be found without
// accessors. A component gives the object that it sits on; a field that is missing or holds no
// reference gives null.
Ref<SceneObject> ObjectInField(const Component& component, std::string_view name) {
    const Instance instance = InstanceOf(component);
    const auto field = instance.type->FindField(instance.object, name);
    if (!field || field.info->Type().kind != ValueKind::Reference) return nullptr;
    Ref<Object> target;
    field.info->Read(field.object, [&](void* value) { target = field.info->Type().getObject(value); });
    return target.Is<Component>() ? target.As<Component>()->Owner() : target.As<SceneObject>();
}

/// A tutorial that waits for one control also moves on when any other of the buttons that it names is used: when the
/// one that it marks is gone, such as the arrow at the end of a list, the first of those that can be reached.
Ref<SceneObject> AnotherWayOn(const DialogueUIControllerBase& controller) {
    for (const std::string& name : InstanceOf(controller).type->FieldNames()) {
        const Ref<SceneObject> control = ObjectInField(controller, name);
        if (control && control->GetComponent<PrettyButton>() && Player::CanReach(control)) return control;
    }
    return nullptr;
}

}

Road::Road(Player& player) : player(player) {
    // The hook points at this object, so the Road must outlive the frames that the player runs
    // with it.
    player.afterFrame = {this, &Road::OnFrame};
}

GameStates Road::State() {
    // There may be no machine yet, which counts as the initial state.
    const Ref<GameStateMachine> machine = Svc::GameStateMachine();
    return machine ? machine->CurrentState()->StateType() : GameStates::Initial;
}

void Road::OnFrame() {
    const std::string name(EnumName(State()));
    if (states.empty() || states.back() != name) {
        states.push_back(name);
        enteredAt = Time::UnscaledNow();
        isPhotographed = false;
    }
    // One picture for each stay, once the screen has had half a second to settle. The exchange is
    // reached only after that time, so a state left sooner gets none.
    if (Time::UnscaledNow() - enteredAt > TimeToLook && !std::exchange(isPhotographed, true)) player.Shot(name);
    // The reveal is all there is to see, and asks for no tap.
    const bool reveal = State() == GameStates::SpReveal || State() == GameStates::MpReveal;
    if (reveal && Time::FrameCount() % 45 == 0) player.Shot(name);
}

// Null means that the window is not shown yet, which callers treat as a reason to wait. A shown
// window without such a control is an error instead, as waiting would not help. Inactive
// components are searched too, so a hidden control is still found, and it is for CanReach to
// refuse it.
Ref<SceneObject> Road::Control(const Ref<WindowID>& window, std::string_view field) {
    if (!IsShown(window)) return nullptr;
    for (const Ref<Component>& component : window->GetWindow()->GetComponentsInChildren<Component>(Inactive::Include)) {
        if (const Ref<SceneObject> control = ObjectInField(*component, field)) return control;
    }
    throw Error("Nothing in the window {} has a {}", window->Name(), field);
}

void Road::TapIfReachable(const Ref<SceneObject>& control) {
    if (!Player::CanReach(control)) return;
    const bool wasInDialogue = Svc::Narrative()->IsBusy();
    player.Wait(TimeToLook);
    // The look took 15 frames, in which the control may have gone or a dialogue begun or ended.
    // The tap would then be meant for another screen, so it is dropped.
    if (!Player::CanReach(control) || Svc::Narrative()->IsBusy() != wasInDialogue) return;
    player.Shot(fmt::format("{}-{}", states.back(), control->Name()));
    player.Tap(control);
}

// True means that the dialogue has used this turn, even if only to wait, and the caller must not
// act. False leaves the turn to the caller.
bool Road::FollowDialogue() {
    if (!Svc::Narrative() || !Svc::Narrative()->IsBusy()) return false;
    const auto controller = Scenes::FindComponent<DialogueUIControllerBase>();
    // Busy, but with nothing to tap yet: let the frames go on.
    if (!controller || controller->IsAdvancing() || !controller->CurrentStep()) return true;
    const Ref<InputBlockerID> blocker = controller->CurrentStep()->inputBlockerID;
    // A word in passing leaves the screen in play: it is read while it goes by itself, in a game with others.
    if (!blocker) {
        const Ref<INetworkSystem> network = Svc::NetworkSystem();
        return controller->CurrentStep()->useAutoAdvanceInMultiplayer && network && network->IsConnected();
    }
    const Ref<WindowID> window = controller->GetComponentInParent<Window>()->ID();
    // It waits under a reward or a message.
    if (IsShown(window) && !window->GetWindow()->HasFocus()) return false;
    player.Wait(TimeToRead);
    if (blocker == InputBlockerID::FullScreen()) {
        player.Shot(states.back() + "-dialogue");
        player.Tap(Spot::OnScreen({0.5f, 0.5f}));
    } else {
        // The blocker tells which button the tutorial leaves open, and that button is looked up in
        // the dialogue's own window. Any blocker not named here stands for the single player
        // button.
        const Ref<SceneObject> marked =
            Control(window, blocker == InputBlockerID::NextButton()   ? "nextButton"
                            : blocker == InputBlockerID::PrevButton() ? "previousButton"
                            : blocker == InputBlockerID::PlayButton() ? "playButton"
                                                                      : "singlePlayerButton");
        TapIfReachable(Player::CanReach(marked) ? marked : AnotherWayOn(*controller));
    }
    return true;
}

void Road::Repeat(FunctionRef<void()> step, FunctionRef<bool()> arrived) {
    enteredAt = Time::UnscaledNow();
    const size_t statesBefore = states.size();
    // A frame runs before each question, so what the last step tapped can take effect before the
    // next one is chosen.
    for (player.Frame(); !arrived(); player.Frame()) {
        // The time limit is for a single state, as OnFrame restarts the clock at each change. A
        // walk that circles between states would never meet it, hence the limit on their number.
        if (Time::UnscaledNow() - enteredAt > LongestStay || states.size() > statesBefore + LongestRoad) {
            player.Shot("stuck");
            const Ref<GameController> controller = Svc::GameController();
            const Ref<MiniGameBase> game = controller ? controller->CurrentMiniGameInstance() : nullptr;
            if (!game) throw Error("Stuck in {}", states.back());
            throw Error("Stuck in {} while {} is {}", states.back(), game->Type().name, EnumName(game->State()));
        }
        if (!FollowDialogue()) step();
    }
}

void Road::Walk(const Ref<MiniGameSequenceConfig>& challenge, FunctionRef<bool()> arrived) {
    Repeat([&] { TakeNextStep(challenge); }, arrived);
}

void Road::ReturnToMainMenu() {
    Repeat([this] { TakeStepBack(); },
           [] {
               return State() == GameStates::MainMenu &&
                      Player::CanReach(Control(WindowID::MainMenu(), "singlePlayerButton"));
           });
}

void Road::TakeStepBack() {
    if (const Ref<SceneObject> buttons = Control(WindowID::GenericMessagePopup(), "buttonParent")) {
        const auto answers = buttons->GetComponentsInChildren<PrettyButton>();
        if (!answers.empty())
            TapIfReachable((State() == GameStates::SpPause ? answers.front() : answers.back())->Owner());
        return;
    }
    switch (State()) {
    case GameStates::MainMenu: return;
    case GameStates::SpPreGame: return TapIfReachable(Control(WindowID::PreGame(), "continueButton"));
    case GameStates::SpInGame: return TapIfReachable(Control(WindowID::InGame(), "pauseButton"));
    case GameStates::SpPause: return TapIfReachable(Control(WindowID::Pause(), "quitButton"));
    case GameStates::SpPostSession:
        // Both are tried in one turn. Without a reward window the first does nothing, and while
        // one covers the menu button the second does nothing.
        TapIfReachable(Control(WindowID::RewardSequence(), "closeButton"));
        return TapIfReachable(Control(WindowID::SpPostSession(), "menuButton"));
    // The wait gives the game time to act on the key before another turn can send it again.
    default: player.PressKey(Key::Escape); return player.Wait(TimeToRead);
    }
}

void Road::Bake(const Ref<MiniGameSequenceConfig>& challenge) {
    Walk(challenge, [] {
        // The state alone is too early: rewards or a dialogue may still lie over the screen. The
        // replay button can be reached only once they are gone.
        return State() == GameStates::SpPostSession && !Svc::Narrative()->IsBusy() &&
               Player::CanReach(Control(WindowID::SpPostSession(), "replayButton"));
    });
    player.Wait(TimeToRead);
    player.Shot("baked");
}

void Road::TakeNextStep(const Ref<MiniGameSequenceConfig>& challenge) {
    switch (State()) {
    case GameStates::MainMenu: return TapIfReachable(Control(WindowID::MainMenu(), "singlePlayerButton"));
    case GameStates::SpWorldMap:
    case GameStates::SpChallengeSelect: return TapIfReachable(WayTo(challenge));
    case GameStates::SpPreGame: return TapIfReachable(Control(WindowID::PreGame(), "continueButton"));
    case GameStates::SpInGame: return PlayOrQuit(challenge);
    case GameStates::SpPostSession: return TapIfReachable(Control(WindowID::RewardSequence(), "closeButton"));
    // Other states are left to move on by themselves, and Repeat's limits catch one that does not.
    default: return;
    }
}

Ref<SceneObject> Road::WayTo(const Ref<MiniGameSequenceConfig>& challenge) {
    const Ref<CountryConfig> country = challenge->GetCountryConfig();
    if (State() == GameStates::SpWorldMap) {
        // Each call gives one tap, and the distance is worked out afresh for the next. With the
        // selected country at order 2 and the wanted one at 5, the answer is the next button three
        // times, then the play button.
        const int ahead = country->Order() - Svc::WorldMapController()->SelectedCountry()->Order();
        return Control(WindowID::SpWorldMap(), ahead > 0 ? "nextButton" : ahead < 0 ? "previousButton" : "playButton");
    }
    const Ref<WindowID> window = WindowID::SpChallengeSelect();
    if (State() != GameStates::SpChallengeSelect || !IsShown(window)) return nullptr;
    // The list shows only the selected country's challenges, so another country is reached by way
    // of the map.
    if (Svc::WorldMapController()->SelectedCountry() != country) return Control(window, "backButton");

    const auto& cakes = country->GetMiniGameSequenceConfigs();
    const auto shown = window->GetWindow()->GetComponent<ButtonChallengeSelector>()->CurrentContext();
    // The difference of the two places in the list: from index 4 to index 1 it is -3, so the
    // previous button. The challenge must be in its country's list for this to hold.
    const auto ahead = std::ranges::find(cakes, challenge) - std::ranges::find(cakes, shown->Config());
    return Control(window, ahead > 0 ? "nextButton" : ahead < 0 ? "previousButton" : "playButton");
}

void Road::PlayOrQuit(const Ref<MiniGameSequenceConfig>& challenge) {
    const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
    if (!game || !game->IsPlaying()) return;
    // Another challenge is under way, so it is left through the pause menu and its question, and
    // the walk then finds its way from there.
    if (game->Sequence()->Config() != challenge) {
        Click(WindowID::InGame(), "pauseButton");
        Click(WindowID::Pause(), "quitButton");
        return AnswerMessage(0);
    }
    miniGames.push_back(game->Type().name);
    bots.Play(player, game);
    // Playing may take longer than a state is allowed to last, so the clock starts again once the
    // bot is done.
    enteredAt = Time::UnscaledNow();
}

void Road::Click(const Ref<WindowID>& window, std::string_view field) {
    // The dialogue is followed inside the condition, so the frames that it takes do not count
    // towards the limit.
    player.Await(field, [&] { return !FollowDialogue() && Player::CanReach(Control(window, field)); });
    player.Wait(TimeToLook);
    player.Shot(fmt::format("{}-{}", window->Name(), field));
    player.Click(Control(window, field));
}

void Road::AnswerMessage(int button) {
    const Ref<WindowID> window = WindowID::GenericMessagePopup();
    player.Await("a message", [&] { return IsShown(window); });
    player.Wait(TimeToRead);
    player.Shot("message");
    player.Click(Control(window, "buttonParent")->GetComponentsInChildren<PrettyButton>().at(button)->Owner());
}

void Road::AwaitState(GameStates state) {
    player.Await(EnumName(state), [&] { return State() == state; });
}

// Sums up a sequence's results so that two runs can be compared. The records are joined in the
// order of the steps, and a step without one adds nothing.
std::string HashOfResults(const MiniGameSequence& sequence) {
    constexpr size_t GuidLength = 36;
    std::string text;
    for (const auto& step : sequence.Steps()) text += step->DataStorage()->ToJsonRecord().value_or("");
    for (size_t at = text.find('"'); at != text.npos; at = text.find('"', at + 1)) {
        const std::string_view quoted = std::string_view(text).substr(at + 1, GuidLength);
        // Identifiers are cut out, so that results which differ only in them hash the same:
        // `"id":"<36 characters>"` becomes `"id":""`. The length is checked because the text may
        // end sooner after a quote.
        if (quoted.size() == GuidLength && Guid::Parse(quoted)) text.erase(at + 1, GuidLength);
    }
    return fmt::format("{:016x}", StableHash(text));
}

}
