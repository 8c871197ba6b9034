/*
 * Keeps a logo in step with the language service. Enabling waits for the service, then subscribes
 * to its switch event and applies the current language once; disabling drops the subscription. The
 * base class decides when the logo changes, and the subclass puts the sprite on its renderer.
 */
#include "app/language/LocalizedLogo.h"

#include "app/Svc.h"
#include "app/language/LanguageSwitchingService.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace Corvane::Project {

void LocalizedLogo::Reflect(TypeBuilder<LocalizedLogo>& type) {
    type.Base<Component>();
}

void LocalizedLogo::OnEnable() {
    Svc::LanguageSwitching.WaitForInstanceReady({this, &LocalizedLogo::OnServiceReady});
}

void LocalizedLogo::OnDisable() {
    switching.Reset();
}

void LocalizedLogo::OnServiceReady() {
    const Ref<LanguageSwitchingService> service = Svc::LanguageSwitching();
    // The wait may end after the component was disabled, or twice if it was enabled again
    // meanwhile. Only an enabled component without a subscription goes on.
    if (!IsActiveAndEnabled() || switching) return;
    switching = service->SwitchLanguageEvent += {this, &LocalizedLogo::Apply};
    Apply(service->CurrentLanguageConfig());
}

void LocalizedLogo::Apply(Ref<LanguageConfig> language) {
    if (!language || language == currentLanguage) return;
    currentLanguage = language;
    SetLogo(language->LocalizedLogoSprite().Get());
}

void LocalizedLogoSpriteRenderer::Reflect(TypeBuilder<LocalizedLogoSpriteRenderer>& type) {
    type.Base<LocalizedLogo>().Field("spriteRenderer", &LocalizedLogoSpriteRenderer::spriteRenderer).Required();
}

void LocalizedLogoSpriteRenderer::SetLogo(Ref<Sprite> logo) {
    spriteRenderer->sprite = logo;
}

}
