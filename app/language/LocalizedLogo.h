/*
 * Splits following the language from showing the logo, so that another kind of display needs only
 * its own SetLogo.
 */
#pragma once

#include "app/language/LanguageConfig.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {
class SpriteRenderer;
}

namespace Corvane::Project {

/// Shows the game's logo in the current language, while it is enabled.
class LocalizedLogo : public Component {
public:
    static void Reflect(TypeBuilder<LocalizedLogo>& type);

protected:
    // Called with the logo of a language that differs from the last one applied, so enabling again
    // in the same language does not repeat it.
    virtual void SetLogo(Ref<Sprite> logo) = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnServiceReady();
    void Apply(Ref<LanguageConfig> language);

    Ref<LanguageConfig> currentLanguage;
    // Held only while enabled; also tells OnServiceReady that it has already subscribed.
    Subscription switching;
};

class LocalizedLogoSpriteRenderer : public LocalizedLogo {
public:
    static void Reflect(TypeBuilder<LocalizedLogoSpriteRenderer>& type);

private:
    void SetLogo(Ref<Sprite> logo) override;

    Ref<SpriteRenderer> spriteRenderer;
};

}
