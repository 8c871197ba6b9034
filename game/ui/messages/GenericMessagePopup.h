#pragma once

#include "engine/core/Subscription.h"
#include "game/ui/messages/GenericMessageContext.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Font;
class Localize;
class TextMaterial;
}

namespace Corvane::Project {

class PrettyButton;
class StyledText;

/// The one window that shows every generic message.
class GenericMessagePopup final : public WindowLoadableWithContext<GenericMessageContext>,
                                  public IOnWindowShown,
                                  public IOnWindowHidden {
public:
    static void Reflect(TypeBuilder<GenericMessagePopup>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowShown() override { allowBackButton = true; }
    void OnWindowHidden() override;

    void SetTexts();
    void AddButton(const GenericMessageContext::ButtonConfig& config);
    void OnBackButton();
    void CloseIfAllowed();

    Ref<Localize> headerLocalize;
    Ref<Localize> messageStaticLocalize;
    /// For a message with arguments, in a font that can show any player's name.
    Ref<Localize> messageDynamicLocalize;
    Ref<SceneObject> buttonParent;
    Ref<PrettyButton> closeButton;

    std::vector<Ref<PrettyButton>> buttons;
    bool allowBackButton = false;
    /// A show that failed on its context never got as far as the back key.
    bool listensToBackButton = false;
    Ref<StyledText> dynamicMessageText;
    Ref<Font> dynamicFontAsset;
    Ref<TextMaterial> dynamicFontMaterial;
    Subscription buttonClicked;
};

}
