#pragma once

#include "engine/ui/controls/Button.h"

#include <optional>

namespace Corvane::Engine {
class Animator;
class CanvasGroup;
class Sprite;
class UiImage;
}

namespace Corvane::Project {

class StyledText;

/// The game's button, with a label or an icon and a locked look.
///
///     playButton->OnClick() += {this, &MenuWindow::OnPlay};
class PrettyButton final : public Component {
public:
    static void Reflect(TypeBuilder<PrettyButton>& type);

    Signal<>& OnClick() { return button->onClick; }
    bool Interactable() const { return button->interactable; }

    void ToggleEnabled(bool value) { ToggleLocked(!value); }
    void Enable() { ToggleEnabled(true); }
    void Disable() { ToggleEnabled(false); }
    void ToggleLocked(bool value);
    void Lock() { ToggleLocked(true); }
    void Unlock() { ToggleLocked(false); }

    /// Also gives the icon the sprite's own size.
    void SetIcon(Ref<Sprite> sprite);
    /// Without a text it only warns.
    void SetText(std::optional<std::string> text);
    void SetCanvasGroupIgnoreParentGroups(bool toggle);

private:
    Ref<Animator> animator;
    Ref<Button> button;
    Ref<UiImage> icon;
    Ref<StyledText> buttonText;
    Ref<CanvasGroup> canvasGroup;
};

}
