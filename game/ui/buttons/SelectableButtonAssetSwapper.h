#pragma once

#include "engine/ui/graphics/UiImage.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

/// A button's skin.
struct ButtonAsset {
    static void Reflect(TypeBuilder<ButtonAsset>& type);

    Ref<FontStyle> fontStyle;
    Ref<Sprite> bottomSprite, shadowSprite, topSprite;
};

/// Gives a button one skin while it is selected and another while it is not.
class SelectableButtonAssetSwapper final : public Component {
public:
    static void Reflect(TypeBuilder<SelectableButtonAssetSwapper>& type);

    void SetIsSelected(bool isSelected);
    void ApplyButtonAsset(const ButtonAsset& asset);

private:
    /// A tab may have been selected before its window first became active.
    void OnCreate() override { ApplyButtonAsset(wasSelected ? selectedButtonAsset : unselectedButtonAsset); }

    ButtonAsset selectedButtonAsset, unselectedButtonAsset;
    Ref<StyledText> styledText;
    Ref<UiImage> bottomImage, shadowImage, topImage;
    bool wasSelected = false;
};

}
