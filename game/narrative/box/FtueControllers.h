#pragma once

#include "engine/core/Subscription.h"
#include "game/narrative/box/DialogueUIController.h"

namespace Corvane::Project {

class MainMenuWindow;
class PrettyButton;
class PrettyInputField;

/// The welcome, which stands in for the first press on Single player and makes that press when it ends.
class FTUEMainMenuIntroDialogUIController final : public AdvancedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUEMainMenuIntroDialogUIController>& type);

private:
    void FinishedDialog() override;

    Ref<MainMenuWindow> mainMenuWindow;
};

/// A tutorial that also advances whenever the player uses one of its screen's controls.
class ControlLedDialogUIController : public AdvancedDialogUIController {
public:
    void Show(Ref<DialogueConfig> targetDialogueConfig) final;
    void Cancel() final;

protected:
    /// Calls `ListenTo` for each control.
    virtual void ListenToControls() = 0;
    /// Advances on the signal while the dialogue shows.
    void ListenTo(Signal<>& signal);
    void FinishedDialog() final;

private:
    std::vector<Subscription> controls;
};

/// On the world map.
class FTUESinglePlayerIntroDialogUIController final : public ControlLedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUESinglePlayerIntroDialogUIController>& type);

private:
    void ListenToControls() override;

    Ref<PrettyButton> nextCountryButton, prevCountryButton, letsPlayButton;
};

/// Where the cake is chosen.
class FTUESinglePlayerChallengeDialogUIController final : public ControlLedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUESinglePlayerChallengeDialogUIController>& type);

private:
    void ListenToControls() override;

    Ref<PrettyButton> nextCakeButton, prevCakeButton, playRightButton;
};

class FTUEMultiplayerIntroDialogUIController final : public ControlLedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUEMultiplayerIntroDialogUIController>& type);

private:
    void ListenToControls() override;

    Ref<PrettyButton> hostGameButton;
};

class FTUEMultiplayerShareCodeDialogUIController final : public ControlLedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUEMultiplayerShareCodeDialogUIController>& type);

private:
    void ListenToControls() override;

    Ref<PrettyButton> shareRoomCodeButton;
};

class FTUEMultiplayerEnterCodeDialogUIController final : public ControlLedDialogUIController {
public:
    static void Reflect(TypeBuilder<FTUEMultiplayerEnterCodeDialogUIController>& type);

private:
    void ListenToControls() override;

    Ref<PrettyInputField> inputField;
};

}
