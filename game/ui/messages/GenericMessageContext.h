#pragma once

#include "engine/core/Steps.h"
#include "engine/core/tasks/Cancellation.h"
#include "framework/core/events/SafeEvent.h"

#include <fmt/format.h>
#include <map>

namespace Corvane::Engine {
class Sprite;
}

namespace Corvane::Project {

class GenericMessageButtonConfig;
class GenericMessageContext;

/// Opens the pop-up at once. Yield it to wait for the answer.
class WaitForGenericMessageResponse final : public Wait {
public:
    bool KeepWaiting() override { return !sequenceCompleted; }
    /// Empty when the message was closed without a button.
    const Ref<GenericMessageButtonConfig>& SelectedMessageButtonConfig() const { return selectedMessageButtonConfig; }

private:
    friend class GenericMessageContext;

    static Steps Run(std::shared_ptr<WaitForGenericMessageResponse> wait,
                     std::shared_ptr<GenericMessageContext> context, bool closeIfNotClosed,
                     CancellationToken cancellationToken);

    Ref<GenericMessageButtonConfig> selectedMessageButtonConfig;
    bool sequenceCompleted = false;
};

/// One showing of a message. Either wait for the response, or set callbacks and open `WindowID::GenericMessagePopup()`
/// with it. While one message is open, another is dropped.
class GenericMessageContext final : public Object, public std::enable_shared_from_this<GenericMessageContext> {
public:
    struct ButtonConfig {
        ButtonConfig(Ref<GenericMessageButtonConfig> config, bool interactable);

        std::string text;
        Ref<Sprite> icon;
        bool interactable;
        Ref<GenericMessageButtonConfig> messageButtonConfig;
        Action<Ref<GenericMessageButtonConfig>> callback;
    };

    GenericMessageContext(std::string headerKey, std::string messageKey, bool closeButtonEnabled, bool canBeClosed,
                          std::vector<ButtonConfig> buttons);

    /// Fills "{0}", "{1}" and so on. The values are shown as they stand, so they may be players' names.
    template <class... Args> void FormatMessageText(const Args&... args) {
        (messageArguments.push_back(fmt::format("{}", args)), ...);
    }
    /// A button with a callback closes the message. Throws if it has one already.
    void SetCallback(const Ref<GenericMessageButtonConfig>& button, Action<> callback);
    std::shared_ptr<WaitForGenericMessageResponse> WaitForResponse(bool closeIfNotClosed = true,
                                                                   CancellationToken cancellationToken = {});
    const Ref<GenericMessageButtonConfig>& PressedButtonConfig() const { return pressedButtonConfig; }

    const std::string headerKey;
    const std::string messageKey;
    std::vector<std::string> messageArguments;
    std::vector<ButtonConfig> buttons;
    const bool closeButtonEnabled;
    const bool canBeClosed;
    /// Only for a button with a callback, and before that runs.
    SafeEvent<> ButtonClicked;

private:
    void OnButtonClick(Ref<GenericMessageButtonConfig> button);

    Ref<GenericMessageButtonConfig> pressedButtonConfig;
    std::map<Ref<GenericMessageButtonConfig>, Action<>> buttonCallbackDictionary;
};

}
