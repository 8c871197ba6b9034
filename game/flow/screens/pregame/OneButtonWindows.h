/*
 * Gives each window one required button and re-raises its click as a public event, so that
 * listeners depend on the window and not on the button inside. There is no context here: the event
 * lives on the window itself, and whoever listens needs the window object.
 */
#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "framework/ui/windows/Window.h"
#include "game/ui/buttons/PrettyButton.h"

// Three small windows that no state opens. Quitting from the pause closes the first two.
namespace Corvane::Project {

class PreSessionWindow final : public WindowLoadable {
public:
    static void Reflect(TypeBuilder<PreSessionWindow>& type) {
        type.Base<WindowLoadable>().Field("readyButton", &PreSessionWindow::readyButton).Required();
    }

    SafeEvent<> ReadyClicked;

private:
    // Subscribed at creation rather than on show, so showing the window again doesn't make one
    // click dispatch twice.
    void OnCreate() override {
        readyButton->OnClick().Subscribe({this, [this] { ReadyClicked.Dispatch(); }});
    }

    Ref<PrettyButton> readyButton;
};

class PostGameWindow final : public WindowLoadable {
public:
    static void Reflect(TypeBuilder<PostGameWindow>& type) {
        type.Base<WindowLoadable>().Field("continueButton", &PostGameWindow::continueButton).Required();
    }

    SafeEvent<> ContinueClicked;

private:
    void OnCreate() override {
        continueButton->OnClick().Subscribe({this, [this] { ContinueClicked.Dispatch(); }});
    }

    Ref<PrettyButton> continueButton;
};

class SingleplayerWindow final : public WindowLoadable {
public:
    static void Reflect(TypeBuilder<SingleplayerWindow>& type) {
        type.Base<WindowLoadable>().Field("playButton", &SingleplayerWindow::playButton).Required();
    }

    // Carries no arguments: a listener learns that play was pressed, not for what.
    SafeEvent<> PlayClicked;

private:
    void OnCreate() override {
        playButton->OnClick().Subscribe({this, [this] { PlayClicked.Dispatch(); }});
    }

    Ref<PrettyButton> playButton;
};

}
