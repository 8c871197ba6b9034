#include "engine/render/Sprite.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Base<Asset>().Field("texture", &Sprite::texture).Required().Field("rect", &Sprite::rect);
    type.Field("border", &Sprite::border).Field("pivot", &Sprite::pivot).Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

}
