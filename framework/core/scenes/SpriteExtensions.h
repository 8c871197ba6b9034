#pragma once

#include "engine/render/Sprite.h"

namespace Corvane::Framework {

/// A sprite of the whole texture, with its pivot in the middle. It lasts while any `Ref` to it does.
inline Ref<Sprite> ToSprite(const Ref<Texture>& texture) {
    return MakeAsset<Sprite>(texture);
}

}
