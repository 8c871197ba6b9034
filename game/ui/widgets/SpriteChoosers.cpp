/*
 * Puts sprites into a referenced image: one component does so whenever its base class hands it a
 * logo, the other once, when it starts.
 */
#include "game/ui/widgets/SpriteChoosers.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"

namespace Corvane::Project {

void LocalizedLogoImage::Reflect(TypeBuilder<LocalizedLogoImage>& type) {
    type.Base<LocalizedLogo>().Field("image", &LocalizedLogoImage::image).Required().Shorthand();
}

// The logo arrives by value and is moved on, so no second reference to it stays here.
void LocalizedLogoImage::SetLogo(Ref<Sprite> logo) {
    image->SetSprite(std::move(logo));
}

void PlatformDependentSprite::Reflect(TypeBuilder<PlatformDependentSprite>& type) {
    type.Base<Component>().Field("image", &PlatformDependentSprite::image).Required();
    type.Field("appleSprite", &PlatformDependentSprite::appleSprite);
    type.Field("androidSprite", &PlatformDependentSprite::androidSprite);
}

void PlatformDependentSprite::OnStart() {
    image->SetSprite(androidSprite);
}

}
