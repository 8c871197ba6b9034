#pragma once

#include "app/language/LocalizedLogo.h"

namespace Corvane::Engine {
class UiImage;
}

namespace Corvane::Project {

/// Shows the logo of the current language in an image.
class LocalizedLogoImage final : public LocalizedLogo {
public:
    static void Reflect(TypeBuilder<LocalizedLogoImage>& type);

private:
    void SetLogo(Ref<Sprite> logo) override;

    Ref<UiImage> image;
};

/// Shows the picture that this platform's players know, such as its share sign.
class PlatformDependentSprite final : public Component {
public:
    static void Reflect(TypeBuilder<PlatformDependentSprite>& type);

private:
    void OnStart() override;

    Ref<UiImage> image;
    Ref<Sprite> appleSprite, androidSprite;
};

}
