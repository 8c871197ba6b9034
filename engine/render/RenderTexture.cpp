/*
 * Keeps a small pool of textures to draw into and copies their pixels back from the graphics card.
 * A borrowed texture leaves the pool entirely until it is given back, so the pool never holds one
 * that is in use. Both ways of reading split on whether the format holds floats, and each one
 * calls the other only for the formats that the other reads directly, so they cannot recurse. Byte
 * reads go straight into the caller's buffer, and a premultiplied picture is divided by its alpha
 * there.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/render/private/GpuTexture.h"

namespace Corvane::Engine {
namespace {

constexpr size_t PoolSize = 4;
/// About two seconds. A picture taken once, such as the share picture, would otherwise keep its buffers for good.
constexpr int UnusedFrames = 120;

/// The textures given back, each with the frame in which it came back.
class TemporaryPool : public Object {
public:
    // Runs at the end of each frame, once the pool has been made.
    TemporaryPool() { FrameLoop::Add(Phase::End, {this, &TemporaryPool::DropUnused}); }

    std::vector<std::pair<Ref<RenderTexture>, int>> textures;

private:
    void DropUnused() {
        // An entry that came back in frame 100 survives frame 220, where the difference is exactly
        // 120, and goes in frame 221. Empty references go at once.
        std::erase_if(textures, [](const auto& entry) {
            return !entry.first || Time::FrameCount() - entry.second > UnusedFrames;
        });
    }
};

AppStatic<TemporaryPool> pool;

bool HoldsFloats(TextureFormat format) {
    return format == TextureFormat::RFloat || format == TextureFormat::RgbaFloat;
}

}

RenderTexture::RenderTexture(Vector2Int size, TextureFormat format) {
    Reshape(size, format);
}

Ref<RenderTexture> RenderTexture::GetTemporary(Vector2Int size, TextureFormat format) {
    auto& textures = pool->textures;
    const auto found = std::ranges::find_if(textures, [&](const auto& entry) {
        return entry.first && entry.first->Size() == size && entry.first->Format() == format;
    });
    if (found == textures.end()) return MakeAsset<RenderTexture>(size, format);
    // Takes its own reference first, as erasing the entry destroys the pool's and leaves `found`
    // invalid.
    const Ref<RenderTexture> texture = found->first;
    textures.erase(found);
    // The last borrower's picture, depth and `premultiplied` flag are still there, and a new
    // texture would have none of them.
    texture->Clear();
    return texture;
}

void RenderTexture::ReleaseTemporary(Ref<RenderTexture> texture) {
    auto& textures = pool->textures;
    // A texture given back twice must not be listed twice, or two borrowers would get the same
    // one.
    if (!texture || std::ranges::find(textures, texture, &std::pair<Ref<RenderTexture>, int>::first) != textures.end())
        return;
    // Entries are appended as they come back, so the first is the one that has waited longest.
    if (textures.size() == PoolSize) textures.erase(textures.begin());
    textures.emplace_back(std::move(texture), Time::FrameCount());
}

void RenderTexture::Clear(Color color) {
    // Until this is set again, `ReadPixels` returns the values undivided.
    premultiplied = false;
    GpuTexture::TargetOf(*this).Clear(color.ToVector());
}

Image RenderTexture::ToImage() const {
    Image image(Width(), Height());
    ReadPixels(image.Pixels());
    return image;
}

void RenderTexture::ReadPixels(std::span<Color32> pixels) const {
    if (pixels.size() != size_t(Width()) * Height())
        throw ArgumentError("{} pixels cannot hold {}", pixels.size(), Describe());
    if (HoldsFloats(Format())) {
        std::ranges::transform(ReadFloats(), pixels.begin(),
                               [](Vector4 value) { return Color32::From(Color::FromVector(value)); });
    } else {
        GpuTexture::TargetOf(*this).Read(GL_UNSIGNED_BYTE, pixels.data());
    }
    if (!premultiplied) return;
    // By a table, as a share picture has a million and a half pixels to divide.
    static const std::vector<uint8_t> divided = [] {
        std::vector<uint8_t> table(256 * 256);
        for (int alpha = 1; alpha < 256; ++alpha) {
            // With alpha 51, a stored 20 becomes 20 * 255 / 51 = 100. A channel above its alpha
            // would pass 255, so it is capped. The row for alpha 0 stays zero and is not read.
            for (int channel = 0; channel < 256; ++channel)
                table[alpha * 256 + channel] = uint8_t(std::min(channel * 255 / alpha, 255));
        }
        return table;
    }();
    for (Color32& pixel : pixels) {
        // Alpha 0 leaves nothing to divide by, and 255 would change nothing.
        if (pixel.a == 0 || pixel.a == 255) continue;
        const uint8_t* const by = &divided[pixel.a * 256];
        pixel.r = by[pixel.r], pixel.g = by[pixel.g], pixel.b = by[pixel.b];
    }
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
