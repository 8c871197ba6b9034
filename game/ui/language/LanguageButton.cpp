/*
 * Drives one language entry from its LanguageContext. The name is set up in OnInitialize, while
 * the look is compared with the current language at each OnDisplay, so displaying the entries
 * again after a switch moves the highlight. A click changes nothing here: it raises the context's
 * event, and whoever listens does the switching.
 */
#include "game/ui/language/LanguageButton.h"

#include "app/language/LanguageConfig.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void LanguageButton::Reflect(TypeBuilder<LanguageButton>& type) {
    type.Base<Component>().Field("prettyButton", &LanguageButton::prettyButton).Required();
    type.Field("languageTextImage", &LanguageButton::languageTextImage).Required();
    type.Field("fallbackText", &LanguageButton::fallbackText).Required();
}

void LanguageButton::OnCreate() {
    prettyButton->OnClick().Subscribe({this, &LanguageButton::OnClick});
    // Hides the fallback while there is no language to name. If there is data already, its state
    // is left alone, so a choice made in OnInitialize isn't undone.
    if (!Data()) fallbackText->Owner()->SetActive(false);
}

void LanguageButton::OnInitialize() {
    const LanguageConfig& language = *Data()->languageConfig;
    const bool hasPicture = language.LanguageTextSprite().IsValid();
    // Exactly one of the two is active: the picture if the language has one, otherwise the text.
    fallbackText->Owner()->SetActive(!hasPicture);
    languageTextImage->Owner()->SetActive(hasPicture);
    // Null drops the sprite of an earlier language, which the hidden image would otherwise hold on
    // to.
    languageTextImage->SetSprite(hasPicture ? language.LanguageTextSprite().Get() : nullptr);
    if (hasPicture) return;
    fallbackText->SetText(language.LanguageName());
    Log::Warning("Language text sprite doesn't exist for {}", language.Name());
}

void LanguageButton::OnClick() {
    // A click before there is data is ignored.
    if (const auto language = Data()) language->DispatchSelectLanguageEvent();
}

void LanguageButtonVisualUpdater::VisualAssets::Reflect(TypeBuilder<VisualAssets>& type) {
    type.Field("bottomSprite", &VisualAssets::bottomSprite).Required();
    type.Field("shadowSprite", &VisualAssets::shadowSprite).Required();
    type.Field("topSprite", &VisualAssets::topSprite).Required();
}

void LanguageButtonVisualUpdater::Reflect(TypeBuilder<LanguageButtonVisualUpdater>& type) {
    using Self = LanguageButtonVisualUpdater;
    type.Base<Component>().Field("bottomImage", &Self::bottomImage).Required();
    type.Field("shadowImage", &Self::shadowImage).Required().Field("topImage", &Self::topImage).Required();
    type.Field("iconObject", &Self::iconObject).Required();
    // The two sets aren't marked as required themselves; the sprites inside them are, in
    // VisualAssets::Reflect.
    type.Field("selectedVisualAssets", &Self::selectedVisualAssets);
    type.Field("unselectedVisualAssets", &Self::unselectedVisualAssets);
}

void LanguageButtonVisualUpdater::OnDisplay() {
    const bool isSelected = Data()->IsSelected();
    // Nothing is touched unless the selection changed. `wasSelected` starts as false, so an entry
    // first displayed unselected keeps the look that its images already have.
    if (std::exchange(wasSelected, isSelected) == isSelected) return;
    const VisualAssets& assets = isSelected ? selectedVisualAssets : unselectedVisualAssets;
    bottomImage->SetSprite(assets.bottomSprite);
    shadowImage->SetSprite(assets.shadowSprite);
    topImage->SetSprite(assets.topSprite);
    iconObject->SetActive(isSelected);
}

}
