/*
 * Declares the data of messages and their buttons, and turns a configured message into a context
 * for one showing. The context is passed the keys and flags set here, and its buttons in the
 * configured order.
 */
#include "game/ui/messages/GenericMessageConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {

void GenericMessageButtonConfig::Reflect(TypeBuilder<GenericMessageButtonConfig>& type) {
    using Self = GenericMessageButtonConfig;
    type.Base<EnumItem>().Field("buttonTemplate", &Self::buttonTemplate).Required();
    type.Field("icon", &Self::icon).Field("textKey", &Self::textKey);
}

void GenericMessageConfig::Reflect(TypeBuilder<GenericMessageConfig>& type) {
    using Self = GenericMessageConfig;
    type.Base<EnumItem>().Field("headerKey", &Self::headerKey).Field("messageKey", &Self::messageKey);
    type.Field("buttons", &Self::buttons).Field("closeButtonEnabled", &Self::closeButtonEnabled);
    type.Field("canBeClosed", &Self::canBeClosed);
}

std::shared_ptr<GenericMessageContext> GenericMessageConfig::GetMessageContext() const {
    std::vector<GenericMessageContext::ButtonConfig> configs;
    // The label is translated as the entry is built, so a context's buttons keep the language it
    // was made in.
    for (const auto& button : buttons) configs.emplace_back(button, true);
    return std::make_shared<GenericMessageContext>(headerKey, messageKey, closeButtonEnabled, canBeClosed, configs);
}

void GenericMessageConfig::OnValidate(Validation& validation) {
    // A closable message with no close button and an empty button list fails; a single button is
    // enough to pass.
    validation.Expect(!canBeClosed || closeButtonEnabled || !buttons.empty(), "the player has no way to close it");
}

}
