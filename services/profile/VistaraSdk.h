#pragma once

#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace Corvane::Services {

using namespace Engine;

struct VistaraLocale {
    /// Such as "pt" or, where the country makes a language of its own, "pt-BR".
    std::string language;
    std::string country;

    bool operator==(const VistaraLocale&) const = default;
};

struct VistaraProfile {
    std::string id;
    /// A secret: never log it. Empty when there is no server to sign in to.
    std::string accessToken;
    std::optional<VistaraLocale> locale;
};

struct VistaraUserState {
    std::optional<VistaraProfile> currentProfile;
};

enum class MenuButtonPosition { TopLeft = 1, TopRight = 2 };

/// Hears from the SDK, on the main thread.
class IVistaraEventReceiver {
public:
    virtual ~IVistaraEventReceiver() = default;
    virtual void OnVistaraUIVisible() = 0;
    virtual void OnVistaraUIHidden() = 0;
    virtual void OnUserStateChange(const VistaraUserState& state) = 0;
};

/// The platform's knowledge of who is playing. On a desktop the profile is "Profile.json" in the config folder, made
/// at the first start; copying that file to another machine signs in there. A desktop draws no overlay.
class VistaraSdk : public Object {
public:
    static VistaraSdk& Instance();

    void Initialize() { isInitialized = true; }
    bool IsInitialized() const { return isInitialized; }
    void RegisterEventReceiver(Ref<IVistaraEventReceiver> newReceiver) { receiver = newReceiver; }

    /// Reads the profile anew and answers in a later frame.
    void RequestUserState();
    /// Replaces the desktop's locale in the answers of this run.
    void SetLocale(VistaraLocale locale) { chosenLocale = std::move(locale); }

    void ShowMenuButton(MenuButtonPosition position) { menuButton = position; }
    void HideMenuButton() { menuButton.reset(); }
    /// None while it is hidden.
    std::optional<MenuButtonPosition> MenuButton() const { return menuButton; }
    /// Called by whatever presents the platform's overlay.
    void NotifyOverlayVisible(bool isVisible);

    /// Goes out with the next issue reports.
    void LeaveBreadcrumb(std::string text);

private:
    void AnswerUserState();

    Ref<IVistaraEventReceiver> receiver;
    std::optional<VistaraLocale> chosenLocale;
    std::optional<MenuButtonPosition> menuButton;
    bool isInitialized = false;
};

}
