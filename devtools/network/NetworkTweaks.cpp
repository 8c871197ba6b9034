/*
 * Gives the tweak panel its networking actions and a way to simulate a bad connection.
 * NetworkSystemTweakPanelFunctions turns button presses into calls on the network, vote and window
 * services. LagSimulationTweaks shows the lag simulator's figures on the panel and opens
 * LagSimulationWindow, where they are edited. Both look the simulator up through one helper and
 * keep no copy of its values, and both cope with there being none. SliderValue writes a slider's
 * number beside it.
 */
#include "devtools/network/NetworkTweaks.h"

#include "app/cloud/WaitForTask.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/collections/Lists.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/core/services/ServiceReference.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/windows/WindowService.h"
#include "net/INetworkSystem.h"
#include "net/skein/SkeinLagSimulator.h"
#include "net/skein/SkeinNetworkSystem.h"

#include <charconv>

namespace Corvane::Project {
namespace {

/// One for the run, which the panel shows.
AppStatic<std::unique_ptr<LagSimulationTweaks>> tweaks;

// Joins the messages with "; ", so two errors "a" and "b" read "a; b". A result without errors
// gives an empty text.
std::string FailureText(const Result<void>& result) {
    std::string text;
    for (const auto& error : result.Errors()) text += (text.empty() ? "" : "; ") + error->Message();
    return text;
}

/// The whole text as a 32-bit integer, or none.
std::optional<int> ParseInt(const std::string& text) {
    // from_chars stops at the first character that does not fit, so the end has to be checked as
    // well. "-5" gives -5, while "12a", "+5", " 5" and 3000000000, which is out of range, give
    // none.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

}

// The network service

void NetworkSystemTweakPanelFunctions::Reflect(TypeBuilder<NetworkSystemTweakPanelFunctions>& type) {
    using Self = NetworkSystemTweakPanelFunctions;
    const TweakActionAttribute action;
    type.Base<Component>().Mark(TweakableClassAttribute{"Networking"});
    type.Method("Connect", &Self::Connect).Mark(action).Method("Disconnect", &Self::Disconnect).Mark(action);
    type.Method("ClearCache", &Self::ClearCache).Mark(action);
    // The two lobby functions return Steps instead of doing their work in a plain call, so they
    // are handed to Routine::Start through a lambda.
    type.Method("CreateDebugLobby", [](Self& self) { Routine::Start(self.CreateDebugLobby(), &self); }).Mark(action);
    type.Method("JoinDebugLobby", [](Self& self) { Routine::Start(self.JoinDebugLobby(), &self); }).Mark(action);
    type.Method("Leave", &Self::Leave).Mark(action);
    type.Method("BypassVoting", &Self::BypassVoting).Mark(action);
    type.Method("OpenVotingWindow", &Self::OpenVotingWindow).Mark(action);
    type.Method("ForceFerrylinkDisconnect", &Self::ForceFerrylinkDisconnect).Mark(action);
}

// The panel may not exist yet when this component is created, so adding the action waits for it.
void NetworkSystemTweakPanelFunctions::OnCreate() {
    Svc::TweakPanel.WaitForInstanceReady({this, &NetworkSystemTweakPanelFunctions::AddActions});
}

void NetworkSystemTweakPanelFunctions::AddActions() {
    // KickRandomPlayer is not among the methods in Reflect. It gets its button here, with a label
    // of its own.
    Svc::TweakPanel()->AddTweakAction(this, {this, &NetworkSystemTweakPanelFunctions::KickRandomPlayer},
                                      "Kick random player (except self)", DoAfterAction::Close);
}

// Sends a single gold vote in the local player's name, then asks for the counting state. The vote
// goes first so that the move to counting does not get ahead of it.
void NetworkSystemTweakPanelFunctions::BypassVoting() {
    Svc::MultiplayerVoteTracker()->SendVotes(
        {VoteFactory::CreateInstance(VoteConfig::Gold(), Svc::NetworkSystem()->LocalPlayer())});
    // The state machine refuses it outside the vote.
    Svc::GameStateMachine()->TransitionTo(GameStates::MpCountVotes);
}

// The window is given a newly made VoteContext, not one from a running vote.
void NetworkSystemTweakPanelFunctions::OpenVotingWindow() {
    Svc::Window()->Open(WindowID::MpVote(), std::make_shared<VoteContext>());
}

void NetworkSystemTweakPanelFunctions::Connect() {
    Ignore(Svc::NetworkSystem()->ConnectAsync(), "a button of the panel, whose network figures show how it went");
}

void NetworkSystemTweakPanelFunctions::Disconnect() {
    Ignore(Svc::NetworkSystem()->DisconnectAsync(), "a button of the panel, whose network figures show how it went");
}

void NetworkSystemTweakPanelFunctions::ClearCache() {
    Svc::NetworkSystem()->ClearCache();
}

// There are two separate outcomes to check after the wait: whether the task itself came through,
// and whether the lobby was created. The inner result is read only once the outer one has
// succeeded; otherwise the routine ends without logging.
Steps NetworkSystemTweakPanelFunctions::CreateDebugLobby() {
    auto created = WaitForTask(Svc::NetworkSystem()->CreateLobbyAsync(DEBUG_LOBBY));
    co_yield created;
    if (!created.IsSuccess()) co_return;
    if (created.Result().IsSuccess()) co_return Log::Info("Debug lobby created");
    Log::Warning("Debug lobby creation failed: {}", FailureText(created.Result()));
}

// Uses the same DEBUG_LOBBY as CreateDebugLobby, so one client can create the room and another can
// join it without any name being typed. The two-stage check is the same as there.
Steps NetworkSystemTweakPanelFunctions::JoinDebugLobby() {
    auto joined = WaitForTask(Svc::NetworkSystem()->JoinLobbyAsync(DEBUG_LOBBY));
    co_yield joined;
    if (!joined.IsSuccess()) co_return;
    if (joined.Result().IsSuccess()) co_return Log::Info("Debug lobby joined");
    Log::Warning("Debug lobby joining failed: {}", FailureText(joined.Result()));
}

void NetworkSystemTweakPanelFunctions::Leave() {
    Ignore(Svc::NetworkSystem()->LeaveLobbyAsync(), "a button of the panel, whose network figures show how it went");
}

// Cuts the connection on the client itself and does not go through DisconnectAsync. The cast gives
// nothing when another kind of network system is in use, and the check stops there before touching
// the client.
void NetworkSystemTweakPanelFunctions::ForceFerrylinkDisconnect() {
    const Ref<SkeinNetworkSystem> online = Svc::NetworkSystem().As<SkeinNetworkSystem>();
    if (!online || !online->Client().DropConnection())
        Log::Warning("There is no connection to the room service to cut");
}

// The lobby is held in a shared pointer of its own, so it stays alive while its players are read.
void NetworkSystemTweakPanelFunctions::KickRandomPlayer() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    const std::shared_ptr<ILobby> lobby = network->CurrentLobby();
    if (!lobby) return Log::Warning("There is no room to kick a player from");
    const auto players = lobby->ConnectedPlayers();
    if (players.empty()) return;
    // The local player is passed as the one to leave out of the draw.
    network->KickPlayer(GetRandomButNotThis(players, network->LocalPlayer()));
}

// The lag simulator's figures

void LagSimulationTweaks::Reflect(TypeBuilder<LagSimulationTweaks>& type) {
    using Self = LagSimulationTweaks;
    const TweakableFieldAttribute shown;
    type.Mark(TweakableClassAttribute{});
    type.Property("IsEnabled", &Self::IsEnabled).Mark(shown).Property("Lag", &Self::Lag).Mark(shown);
    type.Property("Jitter", &Self::Jitter).Mark(shown).Property("PacketDrop", &Self::PacketDrop).Mark(shown);
    // The window would open behind the panel, which closes so that it can be seen.
    type.Method("Show", [](Self&) { Show(); }).Mark(TweakActionAttribute{.DoAfterAction = DoAfterAction::Close});
}

// Registration waits until the panel service is ready, so this may be called before there is one.
void LagSimulationTweaks::Init() {
    ServiceReference<ITweakPanelService>::WaitForInstanceReady([](Ref<ITweakPanelService> panel) {
        *tweaks = std::make_unique<LagSimulationTweaks>();
        // The panel gets a plain pointer while `tweaks` keeps the ownership, so the object has to
        // stay there for as long as the panel reads it.
        panel->RegisterTweakableObject(tweaks->get());
    });
}

namespace {
// Looked up afresh on every call and never stored, so a simulator that appears or goes away later
// is noticed. The result can be null, which is why callers test it.
Ref<ILagSimulator> LagSimulator() {
    return ServiceLocator::GetInstance<ILagSimulator>();
}
}

// Without a simulator this reads false, and the three figures below read 0.
bool LagSimulationTweaks::IsEnabled() const {
    return LagSimulator() && LagSimulator()->IsEnabled();
}

int LagSimulationTweaks::Lag() const {
    return LagSimulator() ? LagSimulator()->Lag() : 0;
}

int LagSimulationTweaks::Jitter() const {
    return LagSimulator() ? LagSimulator()->Jitter() : 0;
}

int LagSimulationTweaks::PacketDrop() const {
    return LagSimulator() ? LagSimulator()->PacketDrop() : 0;
}

void LagSimulationTweaks::Show() {
    Svc::Window()->Open(WindowID::LagSimulation());
}

// The window

void LagSimulationWindow::Reflect(TypeBuilder<LagSimulationWindow>& type) {
    using Self = LagSimulationWindow;
    type.Base<WindowLoadable>().Field("closeButton", &Self::closeButton).Required();
    type.Field("enableButton", &Self::enableButton).Required().Field("disableButton", &Self::disableButton).Required();
    type.Field("lagInput", &Self::lagInput).Required().Field("jitterInput", &Self::jitterInput).Required();
    type.Field("packetDropSlider", &Self::packetDropSlider).Required();
}

Ref<ILagSimulator> LagSimulationWindow::Simulator() const {
    return LagSimulator();
}

// The fields used here are marked as required in Reflect, so they are not tested. The simulator
// may be missing, so each click tests for it. The buttons are refreshed after the simulator has
// been switched, because they show its new state.
void LagSimulationWindow::OnCreate() {
    closeButton->onClick.Subscribe({this, [this] { Svc::Window()->Close(this); }});
    enableButton->onClick.Subscribe({this, [this] {
                                         if (Simulator()) Simulator()->Enable();
                                         UpdateButtonInteractivity();
                                     }});
    disableButton->onClick.Subscribe({this, [this] {
                                          if (Simulator()) Simulator()->Disable();
                                          UpdateButtonInteractivity();
                                      }});
    // The subscriptions to the inputs and the slider are kept in members so that OnDestroy can end
    // exactly these.
    lagChanged = lagInput->onValueChanged += {this, &LagSimulationWindow::OnLagChanged};
    jitterChanged = jitterInput->onValueChanged += {this, &LagSimulationWindow::OnJitterChanged};
    packetDropChanged = packetDropSlider->onValueChanged += {this, &LagSimulationWindow::OnPacketDropChanged};
    // The window registers itself with the panel, on top of the LagSimulationTweaks object that is
    // registered separately.
    Svc::TweakPanel.WaitForInstanceReady({this, &LagSimulationWindow::Register});
}

void LagSimulationWindow::Register(Ref<ITweakPanelService> panel) {
    panel->RegisterTweakableObject(this);
}

// Undoes OnCreate. The panel would otherwise go on holding a window that is gone; if it is not
// ready, there is nothing to unregister from. The buttons are tested because they may have been
// destroyed before the window.
void LagSimulationWindow::OnDestroy() {
    if (Svc::TweakPanel.IsReady()) Svc::TweakPanel()->UnregisterTweakableObject(this);
    for (const Ref<Button>& button : {closeButton, enableButton, disableButton}) {
        if (button) button->onClick.Clear();
    }
    lagChanged.Reset();
    jitterChanged.Reset();
    packetDropChanged.Reset();
}

// The values are read again at each showing, since the simulator may have changed while the window
// was closed. Setting them without notification keeps the change handlers from writing the same
// values straight back to the simulator.
void LagSimulationWindow::OnWindowShow(const AnyObject&) {
    UpdateButtonInteractivity();
    const Ref<ILagSimulator> simulator = Simulator();
    lagInput->SetTextWithoutNotify(std::to_string(simulator ? simulator->Lag() : 0));
    jitterInput->SetTextWithoutNotify(std::to_string(simulator ? simulator->Jitter() : 0));
    packetDropSlider->SetValueWithoutNotify(float(simulator ? simulator->PacketDrop() : 0));
}

// Exactly one of the two buttons is usable at a time: while the simulator is on, Enable is locked
// and Disable is free. Without a simulator it counts as off, so Enable is the free one.
void LagSimulationWindow::UpdateButtonInteractivity() {
    const bool enabled = Simulator() && Simulator()->IsEnabled();
    // The button that would do nothing is greyed out as well as dead.
    for (const auto& [button, locked] : {std::pair(enableButton, enabled), std::pair(disableButton, !enabled)}) {
        // A PrettyButton is locked through its own call; a plain button only has its
        // `interactable` flag set.
        if (const Ref<PrettyButton> pretty = button->Owner()->GetComponent<PrettyButton>())
            pretty->ToggleLocked(locked);
        else
            button->interactable = !locked;
    }
}

// Runs at every edit, so half-typed text arrives here too. Emptying the field logs an error and
// sets the lag to 0.
void LagSimulationWindow::OnLagChanged(const std::string& text) {
    const std::optional<int> lag = ParseInt(text);
    if (!lag) Log::Error("Unable to convert lag to an int");
    if (Simulator()) Simulator()->SetLag(lag.value_or(0));
}

// Unlike the lag, text that is not a number leaves the simulator at its last valid jitter.
void LagSimulationWindow::OnJitterChanged(const std::string& text) {
    const std::optional<int> jitter = ParseInt(text);
    if (!jitter) return Log::Error("Unable to convert jitter to an int");
    if (Simulator()) Simulator()->SetJitter(*jitter);
}

// The cast drops the fraction, so a slider at 12.9 sets 12.
void LagSimulationWindow::OnPacketDropChanged(float value) {
    if (Simulator()) Simulator()->SetPacketDrop(int(value));
}

// The slider's number

void SliderValue::Reflect(TypeBuilder<SliderValue>& type) {
    type.Base<Component>()
        .Field("slider", &SliderValue::slider)
        .Required()
        .Field("text", &SliderValue::text)
        .Required();
}

// The text is written only when the slider reports a change. `shown` holds the subscription until
// OnDestroy resets it.
void SliderValue::OnCreate() {
    shown = slider->onValueChanged += {this, &SliderValue::Show};
}

void SliderValue::OnDestroy() {
    shown.Reset();
}

// The number is written with as few digits as identify the float, so 12.5 reads "12.5" with no
// trailing zeros.
void SliderValue::Show(float value) {
    // fmt writes a point whatever the locale.
    text->SetLiteralText(fmt::format("{}", value));
}

}
