/*
 * Fills one window from the context it was opened with, and empties it again when hidden. The back
 * key is listened to from the start of the show but counts once the window is fully shown. A click
 * goes to the context, which raises ButtonClicked for a button with a callback, and that closes
 * the window if the context allows it. For a button without one, closing is left to the routine
 * behind WaitForResponse.
 */
#include "game/ui/messages/GenericMessagePopup.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "framework/ui/visualizers/ListVisualizer.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/screen/BackButtonUtility.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void GenericMessagePopup::Reflect(TypeBuilder<GenericMessagePopup>& type) {
    using Self = GenericMessagePopup;
    type.Base<WindowLoadable>().Field("headerLocalize", &Self::headerLocalize).Required();
    type.Field("messageStaticLocalize", &Self::messageStaticLocalize).Required();
    type.Field("messageDynamicLocalize", &Self::messageDynamicLocalize).Required();
    type.Field("buttonParent", &Self::buttonParent).Required().Field("closeButton", &Self::closeButton).Required();
}

void GenericMessagePopup::OnCreate() {
    closeButton->OnClick().Subscribe({this, &GenericMessagePopup::CloseIfAllowed});
    closeButton->SetCanvasGroupIgnoreParentGroups(false);
    dynamicMessageText = messageDynamicLocalize->GetComponentInChildren<StyledText>(Inactive::Include);
    dynamicFontAsset = dynamicMessageText->font;
    dynamicFontMaterial = dynamicMessageText->material;
}

void GenericMessagePopup::OnWindowShow() {
    allowBackButton = false;
    // Raised before the button's own callback runs, so closing starts before that callback can
    // open another message.
    buttonClicked = Context()->ButtonClicked += {this, &GenericMessagePopup::CloseIfAllowed};
    BackButtonUtility::Register({this, &GenericMessagePopup::OnBackButton});
    listensToBackButton = true;
    SetTexts();
    closeButton->Owner()->SetActive(Context()->closeButtonEnabled);
    for (const auto& config : Context()->buttons) AddButton(config);
}

void GenericMessagePopup::OnWindowHidden() {
    for (; !buttons.empty(); buttons.pop_back()) Instantiator::Destroy(buttons.back()->Owner());
    buttonClicked.Reset();
    // Deregister logs an error for an action it doesn't hold, so it is called just after a show
    // that registered one.
    if (std::exchange(listensToBackButton, false))
        BackButtonUtility::Deregister({this, &GenericMessagePopup::OnBackButton});
}

void GenericMessagePopup::SetTexts() {
    const std::vector<std::string>& arguments = Context()->messageArguments;
    headerLocalize->SetTerm(Context()->headerKey);
    messageStaticLocalize->Owner()->SetActive(arguments.empty());
    messageDynamicLocalize->Owner()->SetActive(!arguments.empty());
    if (arguments.empty()) return messageStaticLocalize->SetTerm(Context()->messageKey);

    // Parameters are named by position: the arguments "Red" and "7" are set as "0" and "1". They
    // are read once per show, so a context must be filled before it is opened.
    for (size_t i = 0; i < arguments.size(); ++i) messageDynamicLocalize->SetParameter(std::to_string(i), arguments[i]);
    messageDynamicLocalize->SetTerm(Context()->messageKey);
    // Put back after the term is set, so that the font and material kept from OnCreate win over
    // any that setting it brought.
    dynamicMessageText->font = dynamicFontAsset;
    dynamicMessageText->material = dynamicFontMaterial;
}

void GenericMessagePopup::AddButton(const GenericMessageContext::ButtonConfig& config) {
    const Ref<PrettyButton> button = Instantiate(config.messageButtonConfig->ButtonTemplate(), buttonParent);
    button->SetCanvasGroupIgnoreParentGroups(false);
    button->Owner()->SetActive(true);
    button->ToggleEnabled(config.interactable);
    button->OnClick().Subscribe({this, [config] { config.callback(config.messageButtonConfig); }});
    button->SetText(config.text);
    if (config.icon) button->SetIcon(config.icon);
    buttons.push_back(button);
}

void GenericMessagePopup::OnBackButton() {
    if (allowBackButton && Context()->closeButtonEnabled) CloseIfAllowed();
}

void GenericMessagePopup::CloseIfAllowed() {
    if (!Context()->canBeClosed) return;
    // A second press of the back key while the window is closing is ignored.
    allowBackButton = false;
    Close();
}

}
