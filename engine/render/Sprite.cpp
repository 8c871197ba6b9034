#include "engine/render/Sprite.h"

#include "engine/core/Reflection.h"
#include "engine/render/PropertyBlock.h"

namespace Corvane::Engine {

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Base<Asset>().Field("texture", &Sprite::texture).Required().Field("rect", &Sprite::rect);
    type.Field("border", &Sprite::border).Field("pivot", &Sprite::pivot).Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void Sprite::ApplyTo(PropertyBlock& block) const {
    if (!texture) return;
    block.SetTexture("_MainTex", texture);
    block.SetVector("_MainTex_ST", {Uv().Size(), Uv().Min()});
}

}
