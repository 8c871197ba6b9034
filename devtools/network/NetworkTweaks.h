#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowListeners.h"

namespace Corvane::Engine {
class Button;
class InputField;
class Slider;
class Text;
}

namespace Corvane::Project {

class ILagSimulator;

/// Drives the network service straight from the panel: connecting, a fixed room that two devices meet in, leaving,
/// and kicking.
class NetworkSystemTweakPanelFunctions final : public Component {
public:
    static constexpr const char* DEBUG_LOBBY = "DEBUG_LOBBY";

    static void Reflect(TypeBuilder<NetworkSystemTweakPanelFunctions>& type);

    void Connect();
    void Disconnect();
    void ClearCache();
    Steps CreateDebugLobby();
    Steps JoinDebugLobby();
    void Leave();
    /// Sends a gold medal for this player as its ballot, and moves on to the count when the state allows it.
    void BypassVoting();
    void OpenVotingWindow();
    /// Loses the connection to the room service at once, as a network that drops does.
    void ForceFerrylinkDisconnect();
    /// Another connected player than this one, chosen at random.
    void KickRandomPlayer();

private:
    void OnCreate() override;
    void AddActions();
};

/// What the lag simulator is set to, for the panel.
class LagSimulationTweaks final : public Object {
public:
    static void Reflect(TypeBuilder<LagSimulationTweaks>& type);

    /// Registers one with the panel once it is ready.
    static void Init();

    bool IsEnabled() const;
    int Lag() const;
    int Jitter() const;
    int PacketDrop() const;
    static void Show();
};

/// Switches the lag simulator on and off and sets its lag, jitter and packet loss.
class LagSimulationWindow final : public WindowLoadable, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<LagSimulationWindow>& type);

    void UpdateButtonInteractivity();
    void OnLagChanged(const std::string& text);
    void OnJitterChanged(const std::string& text);
    void OnPacketDropChanged(float value);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow(const AnyObject& context) override;
    void Register(Ref<ITweakPanelService> panel);

    Ref<ILagSimulator> Simulator() const;

    Ref<Button> closeButton, enableButton, disableButton;
    Ref<InputField> lagInput, jitterInput;
    Ref<Slider> packetDropSlider;
    Subscription lagChanged, jitterChanged, packetDropChanged;
};

/// Shows a slider's value as a number.
class SliderValue final : public Component {
public:
    static void Reflect(TypeBuilder<SliderValue>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Show(float value);

    Ref<Slider> slider;
    Subscription shown;
    Ref<Text> text;
};

}
