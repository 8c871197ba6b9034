/*
 * Declares the contexts, list, window and buttons through which a game mode is chosen. The mode
 * travels as a shared reference: the selection context brings the initial one in, each button
 * context offers one, and the chosen one goes back out through the selection context. The list and
 * the selection context each hold a selected mode, and the window copies the list's into the
 * context when a click is reported.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/ui/lists/TextVisualizers.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

class ILobby;
class IPlayer;
class PrettyButton;

/// The mode that the selection starts on, and, once it is hiding, the one chosen.
class ModeSelectionContext final : public Object {
public:
    explicit ModeSelectionContext(Ref<IGameMode> initialGameMode) : InitialGameMode(std::move(initialGameMode)) {}

    const Ref<IGameMode> InitialGameMode;
    // Left unset by the constructor; the window sets it to the initial mode on showing, and a
    // click then replaces it.
    Ref<IGameMode> SelectedGameMode;
};

/// One mode's button.
class ModeSelectionButtonContext final : public Object {
public:
    explicit ModeSelectionButtonContext(Ref<IGameMode> gameMode) : GameMode(std::move(gameMode)) {}
    void DispatchClick() { ClickEvent.Dispatch(GameMode); }

    const Ref<IGameMode> GameMode;
    // Passes the mode along, so one handler can serve many buttons without knowing which was
    // pressed.
    SafeEvent<Ref<IGameMode>> ClickEvent;
};

class ModeSelectionButtonRootVisualizer final : public TypedRootDataVisualizer<ModeSelectionButtonContext> {};

/// A button for every mode. A click chooses it.
class ModeSelectionList final
    : public TypedListVisualizerComponent<ModeSelectionButtonContext, ModeSelectionButtonRootVisualizer> {
public:
    void Add(Ref<IGameMode> gameMode);
    void Clear();

    Ref<IGameMode> SelectedGameMode;
    // Carries no mode: SelectedGameMode is already updated when this goes out.
    SafeEvent<> GameModeClicked;

private:
    // Kept so that Add can hand the full list to Populate again; Clear must empty it too, or the
    // old modes would return with the next Add.
    std::vector<std::shared_ptr<ModeSelectionButtonContext>> contexts;
};

class ModeSelectionButtonVisualizer final : public DataVisualizer<ModeSelectionButtonContext> {
public:
    static void Reflect(TypeBuilder<ModeSelectionButtonVisualizer>& type);

private:
    void OnCreate() override;
    void OnDisplay() override;

    Ref<Localize> titleLocalize, descriptionLocalize;
    Ref<PrettyButton> button;
};

/// Free-form is open to everyone, so the lock never shows.
class FreeformModeButtonLockIcon final : public DataVisualizer<ModeSelectionButtonContext> {
public:
    static void Reflect(TypeBuilder<FreeformModeButtonLockIcon>& type);

private:
    void OnDisplay() override;

    Ref<SceneObject> lockIcon;
};

class ModeSelectionWindow final : public WindowLoadableWithContext<ModeSelectionContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<ModeSelectionWindow>& type);
    // The lock icon's condition ends in this call, so with false here the icon is switched off for
    // free-form as for the other modes.
    static bool IsFreeformLocked() { return false; }

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnGameModeClicked();

    Ref<PrettyButton> closeButton;
    Ref<ModeSelectionList> modeSelectionList;
    // Lasts from show to hide and is renewed at the next show.
    Subscription gameModeClicked;
};

/// Shows a mode's title and description.
class GameModeRootDataVisualizer final : public TypedRootDataVisualizer<IGameMode> {};

class GameModeTitleVisualizer final : public BaseTermVisualizer<IGameMode> {
    std::string GetTerm() const override { return Data()->TitleTerm(); }
};

class GameModeDescriptionVisualizer final : public BaseTermVisualizer<IGameMode> {
    std::string GetTerm() const override { return Data()->DescriptionTerm(); }
};

/// Opens the mode selection. In a room only the host has it; before there is a room, whoever sees it does.
class GameModeButton final : public Component, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<GameModeButton>& type);

    Signal<>& OnClick();
    void ToggleEnabled(bool isInteractable);
    void SetButtonActive(bool active);

private:
    void OnWindowShow(const AnyObject& context) override;
    void OnWindowHide() override;
    void OnHostSwitched(std::shared_ptr<IPlayer> host);

    Ref<SceneObject> buttonContainer;
    Ref<PrettyButton> button;
    // Fetched anew at each show and dropped on hide; null means no room, in which case the button
    // is shown.
    std::shared_ptr<ILobby> lobby;
    Subscription hostSwitched;
};

}
