#include "engine/render/RenderTexture.h"

#include "engine/core/AppStatic.h"
#include "engine/render/private/GpuTexture.h"

namespace Corvane::Engine {
namespace {

constexpr size_t PoolSize = 4;
AppStatic<std::vector<Ref<RenderTexture>>> pool;

bool HoldsFloats(TextureFormat format) {
    return format == TextureFormat::RFloat || format == TextureFormat::RgbaFloat;
}

}

RenderTexture::RenderTexture(Vector2Int size, TextureFormat format) {
    Reshape(size, format);
}

Ref<RenderTexture> RenderTexture::GetTemporary(Vector2Int size, TextureFormat format) {
    const auto found = std::ranges::find_if(
        *pool, [&](const auto& texture) { return texture && texture->Size() == size && texture->Format() == format; });
    if (found == pool->end()) return MakeAsset<RenderTexture>(size, format);
    const Ref<RenderTexture> texture = *found;
    pool->erase(found);
    texture->Clear();
    return texture;
}

void RenderTexture::ReleaseTemporary(Ref<RenderTexture> texture) {
    if (!texture || std::ranges::count(*pool, texture) > 0) return;
    if (pool->size() == PoolSize) pool->erase(pool->begin());
    pool->push_back(std::move(texture));
}

void RenderTexture::Clear(Color color) {
    premultiplied = false;
    GpuTexture::TargetOf(*this).Clear(color.ToVector());
}

Image RenderTexture::ToImage() const {
    Image image(Width(), Height());
    if (HoldsFloats(Format())) {
        std::ranges::transform(ReadFloats(), image.Pixels().begin(),
                               [](Vector4 value) { return Color32::From(Color::FromVector(value)); });
    } else {
        GpuTexture::TargetOf(*this).Read(GL_UNSIGNED_BYTE, image.Pixels().data());
    }
    if (!premultiplied) return image;
    for (Color32& pixel : image.Pixels()) {
        if (pixel.a == 0 || pixel.a == 255) continue;
        for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(*channel * 255 / pixel.a, 255);
    }
    return image;
}

std::vector<Vector4> RenderTexture::ReadFloats() const {
    std::vector<Vector4> values(size_t(Width()) * Height());
    if (HoldsFloats(Format())) {
        GpuTexture::TargetOf(*this).Read(GL_FLOAT, values.data());
    } else {
        const Image image = ToImage();
        std::ranges::transform(image.Pixels(), values.begin(),
                               [](Color32 pixel) { return pixel.ToColor().ToVector(); });
    }
    return values;
}

}
