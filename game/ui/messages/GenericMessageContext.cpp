#include "game/ui/messages/GenericMessageContext.h"

#include "engine/core/Time.h"
#include "framework/core/routines/Routine.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

GenericMessageContext::ButtonConfig::ButtonConfig(Ref<GenericMessageButtonConfig> config, bool interactable)
    : text(config->Text()), icon(config->Icon()), interactable(interactable), messageButtonConfig(config) {}

GenericMessageContext::GenericMessageContext(std::string headerKey, std::string messageKey, bool closeButtonEnabled,
                                             bool canBeClosed, std::vector<ButtonConfig> buttonConfigs)
    : headerKey(std::move(headerKey)), messageKey(std::move(messageKey)), buttons(std::move(buttonConfigs)),
      closeButtonEnabled(closeButtonEnabled && canBeClosed), canBeClosed(canBeClosed) {
    for (ButtonConfig& button : buttons) button.callback = {this, &GenericMessageContext::OnButtonClick};
}

void GenericMessageContext::SetCallback(const Ref<GenericMessageButtonConfig>& button, Action<> callback) {
    if (buttonCallbackDictionary.emplace(button, std::move(callback)).second) return;
    throw ArgumentError("The button {} has a callback already", button->Name());
}

void GenericMessageContext::OnButtonClick(Ref<GenericMessageButtonConfig> button) {
    // The callback may show another message, and the pop-up then lets go of this one.
    const auto kept = shared_from_this();
    pressedButtonConfig = button;
    const auto bound = buttonCallbackDictionary.find(button);
    if (bound == buttonCallbackDictionary.end()) {
        // Also when the answer is awaited, which reads the pressed button instead.
        Log::Warning("Clicked button doesn't have a callback!");
        return;
    }
    ButtonClicked.Dispatch();
    bound->second();
}

std::shared_ptr<WaitForGenericMessageResponse>
GenericMessageContext::WaitForResponse(bool closeIfNotClosed, CancellationToken cancellationToken) {
    auto wait = std::make_shared<WaitForGenericMessageResponse>();
    Routine::Start(WaitForGenericMessageResponse::Run(wait, shared_from_this(), closeIfNotClosed, cancellationToken));
    return wait;
}

Steps WaitForGenericMessageResponse::Run(std::shared_ptr<WaitForGenericMessageResponse> wait,
                                         std::shared_ptr<GenericMessageContext> context, bool closeIfNotClosed,
                                         CancellationToken cancellationToken) {
    // After a stall the opening animation would be over in one frame.
    while (Time::UnscaledDelta() > 1) co_yield NextFrame;
    // Opened by a listener to its own hiding, the pop-up stays hidden for one more frame, which is no answer.
    co_yield Svc::Window()->OpenAndWaitForShow(WindowID::GenericMessagePopup(), context);
    const Ref<Window> popup = WindowID::GenericMessagePopup()->GetWindow();
    // The next message may open in the very frame in which this one is hidden.
    const auto isHidden = [&, before = popup->TimesEntered(WindowState::Hidden)] {
        return popup->State() == WindowState::Hidden || popup->TimesEntered(WindowState::Hidden) != before;
    };
    if (popup->State() == WindowState::Showing) co_yield popup->WaitForShown();

    while (!context->PressedButtonConfig() && !isHidden() && !cancellationToken.IsCancellationRequested()) {
        co_yield NextFrame;
    }
    if (closeIfNotClosed && !isHidden()) co_yield Svc::Window()->CloseAndWaitForHidden(popup);
    wait->selectedMessageButtonConfig = context->PressedButtonConfig();
    wait->sequenceCompleted = true;
}

}
