/*
 * Swaps the font style and the three sprites of a button when its selection changes. SetIsSelected
 * remembers the state and picks the skin, and ApplyButtonAsset puts it on.
 */
#include "game/ui/buttons/SelectableButtonAssetSwapper.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {

void ButtonAsset::Reflect(TypeBuilder<ButtonAsset>& type) {
    type.Field("fontStyle", &ButtonAsset::fontStyle).Field("bottomSprite", &ButtonAsset::bottomSprite);
    type.Field("shadowSprite", &ButtonAsset::shadowSprite).Field("topSprite", &ButtonAsset::topSprite);
}

void SelectableButtonAssetSwapper::Reflect(TypeBuilder<SelectableButtonAssetSwapper>& type) {
    using Self = SelectableButtonAssetSwapper;
    type.Base<Component>().Field("selectedButtonAsset", &Self::selectedButtonAsset);
    type.Field("unselectedButtonAsset", &Self::unselectedButtonAsset).Field("styledText", &Self::styledText).Required();
    type.Field("bottomImage", &Self::bottomImage).Required().Field("shadowImage", &Self::shadowImage).Required();
    type.Field("topImage", &Self::topImage).Required();
    // Two methods without arguments, for callers that reach the component by method name.
    type.Method("Select", [](Self& self) { self.SetIsSelected(true); });
    type.Method("Deselect", [](Self& self) { self.SetIsSelected(false); });
}

void SelectableButtonAssetSwapper::SetIsSelected(bool isSelected) {
    // Stores the new state and compares the old one in one step. A repeated call changes nothing:
    // a first call with false returns here, as wasSelected starts false.
    if (std::exchange(wasSelected, isSelected) == isSelected) return;
    ApplyButtonAsset(isSelected ? selectedButtonAsset : unselectedButtonAsset);
}

// Leaves wasSelected alone, so a skin applied directly stays until the selection next changes.
void SelectableButtonAssetSwapper::ApplyButtonAsset(const ButtonAsset& asset) {
    styledText->SetStyle(asset.fontStyle);
    bottomImage->SetSprite(asset.bottomSprite);
    shadowImage->SetSprite(asset.shadowSprite);
    topImage->SetSprite(asset.topSprite);
}

}
