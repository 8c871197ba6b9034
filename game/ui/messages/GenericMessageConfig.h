#pragma once

#include "engine/text/Localization.h"
#include "game/ui/messages/GenericMessageContext.h"
#include "generated/GenericMessageButtonConfigs.h"
#include "generated/GenericMessageConfigs.h"

namespace Corvane::Project {

class PrettyButton;

/// One kind of button on a message, such as `GenericMessageButtonConfig::Yes()`.
class GenericMessageButtonConfig final : public EnumItem,
                                         public GenericMessageButtonConfigsAccessors<GenericMessageButtonConfig> {
public:
    static void Reflect(TypeBuilder<GenericMessageButtonConfig>& type);

    const Ref<PrettyButton>& ButtonTemplate() const { return buttonTemplate; }
    const Ref<Sprite>& Icon() const { return icon; }
    /// In the current language.
    std::string Text() const { return textKey.Translated(); }

private:
    Ref<PrettyButton> buttonTemplate;
    Ref<Sprite> icon;
    Term textKey;
};

/// A question or a notice for the player.
///
///     const auto response = GenericMessageConfig::ExitGame()->GetMessageContext()->WaitForResponse();
///     co_yield response;
///     if (response->SelectedMessageButtonConfig() == GenericMessageButtonConfig::Yes()) Application::Quit();
class GenericMessageConfig final : public EnumItem, public GenericMessageConfigsAccessors<GenericMessageConfig> {
public:
    static void Reflect(TypeBuilder<GenericMessageConfig>& type);

    /// A new one for every showing.
    std::shared_ptr<GenericMessageContext> GetMessageContext() const;

private:
    void OnValidate(Validation& validation) override;

    Term headerKey;
    Term messageKey;
    std::vector<Ref<GenericMessageButtonConfig>> buttons;
    bool closeButtonEnabled = false;
    /// When false, nothing that the player does closes it.
    bool canBeClosed = true;
};

class GenericMessageButtonConfigs final : public Enum<GenericMessageButtonConfig> {};
class GenericMessageConfigs final : public Enum<GenericMessageConfig> {};

}
