#include "engine/render/Texture.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/render/private/Bilinear.h"
#include "engine/render/private/GpuTexture.h"

#include <cstring>

namespace Corvane::Engine {
namespace {

size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : format == TextureFormat::RgbaFloat ? 16 : 4;
}

}

void Texture::Reflect(TypeBuilder<Texture>& type) {
    type.Base<Asset>().Field("size", &Texture::size).Field("format", &Texture::format);
    type.Field("wrap", &Texture::wrap)
        .Field("filter", &Texture::filter)
        .Field("premultiplied", &Texture::premultiplied)
        .Field("translations", &Texture::translations)
        .Field("changeAt", &Texture::changeAt);
}

Texture::Texture() = default;
Texture::~Texture() = default;

Texture::Texture(Vector2Int size, TextureFormat format) {
    Reshape(size, format);
    bytes.resize(ByteCount());
}

Texture::Texture(const Image& image) {
    SetImage(image);
}

void Texture::ReadPayload(std::string payload) {
    Reshape(size, format);
    if (payload.size() != ByteCount()) throw Error("The pixels of {} don't match its size", Describe());
    bytes.assign(payload.begin(), payload.end());
}

Ref<Texture> Texture::White() {
    static AppStatic<Ref<Texture>> white;
    if (!*white) *white = MakeAsset<Texture>(Image(1, 1, {255, 255, 255, 255}));
    return *white;
}

Ref<Texture> Texture::Grey() {
    static AppStatic<Ref<Texture>> grey;
    if (!*grey) *grey = MakeAsset<Texture>(Image(1, 1, {128, 128, 128, 255}));
    return *grey;
}

Ref<Texture> Texture::Red() {
    static AppStatic<Ref<Texture>> red;
    if (!*red) *red = MakeAsset<Texture>(Image(1, 1, {255, 0, 0, 0}));
    return *red;
}

void Texture::Reshape(Vector2Int newSize, TextureFormat newFormat) {
    if (glm::clamp(newSize, 1, Image::MaxSide) != newSize) throw ArgumentError("A texture cannot be {}", newSize);
    if (size != newSize || format != newFormat) gpu.reset();
    size = newSize;
    format = newFormat;
    bytes.clear();
    onlyOnGpu = false;
    staleFrom = 0;
    staleTo = size.y;
}

size_t Texture::ByteCount() const {
    return BytesPerPixel(format) * size.x * size.y;
}

void Texture::SetImage(const Image& image) {
    Reshape(image.Size(), TextureFormat::Rgba8);
    std::ranges::copy(image.Pixels(), Edit<Color32>().begin());
}

Image Texture::ToImage() const {
    Image image(size.x, size.y);
    FetchPixels();
    if (format == TextureFormat::Rgba8 && (bytes.empty() || bytes.size() == image.Pixels().size_bytes())) {
        // The same bytes in the same order: a share picture is copied in a millisecond, not read pixel by pixel.
        if (bytes.empty())
            std::ranges::fill(image.Pixels(), Color32{0, 0, 0, 0});
        else
            std::memcpy(image.Pixels().data(), bytes.data(), bytes.size());
        return image;
    }
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) image.At(x, y) = Color32::From(GetPixel(x, y));
    }
    return image;
}

uint8_t* Texture::MarkRows(int first, int count, size_t pixelBytes) {
    if (pixelBytes != BytesPerPixel(format)) throw ArgumentError("That is not the pixel type of {}", Describe());
    if (first < 0 || count < 0 || count > size.y - first) throw ArgumentError("{} has no such rows", Describe());
    FetchPixels();
    bytes.resize(ByteCount());
    staleFrom = staleFrom < staleTo ? std::min(staleFrom, first) : first;
    staleTo = std::max(staleTo, first + count);
    return bytes.data() + pixelBytes * size.x * first;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) throw ArgumentError("{} has no pixel ({}, {})", Describe(), x, y);
    FetchPixels();
    if (bytes.empty()) return Color::Clear;
    const uint8_t* pixel = &bytes[(size_t(y) * size.x + x) * BytesPerPixel(format)];
    if (format == TextureFormat::Rgba8) return Color32{pixel[0], pixel[1], pixel[2], pixel[3]}.ToColor();
    if (format == TextureFormat::R8) return Color32{pixel[0]}.ToColor();
    Color color;
    std::memcpy(static_cast<void*>(&color), pixel, BytesPerPixel(format));
    return color;
}

bool Texture::IsOnGraphicsCard() const {
    if (!gpu) return false;
    if (gpu->target.ColorTexture()) return true;
    return gpu->name && staleFrom >= staleTo && gpu->hasMipmaps == (filter == FilterMode::Mipmaps);
}

void Texture::FetchPixels() const {
    if (!onlyOnGpu) return;
    bytes.resize(ByteCount());
    GpuTexture::ReadBack(*this, bytes);
    onlyOnGpu = false;
    keepPixels = true;
}

Color Texture::Sample(Vector2 uv) const {
    return SampleBilinear(size, uv, wrap, [this](int x, int y) { return GetPixel(x, y); });
}

Texture& Texture::InLanguage(std::string_view language) {
    auto* translated = dynamic_cast<Texture*>(translations.For(*this, language));
    if (!translated) return *this;
    if (translated->changeAt) translated->Surround(*this);
    return *translated;
}

void Texture::Surround(const Texture& whole) {
    const Vector2Int at = *std::exchange(changeAt, std::nullopt);
    if (format != whole.format || at.x < 0 || at.y < 0 || at.x + size.x > whole.size.x ||
        at.y + size.y > whole.size.y) {
        Log::Error("{} does not fit into {}", Describe(), whole.Describe());
        return;
    }
    FetchPixels();
    whole.FetchPixels();
    const std::vector<uint8_t> part = std::exchange(bytes, {});
    const Vector2Int partSize = size;
    Reshape(whole.size, whole.format);
    bytes = whole.bytes;
    if (bytes.size() != ByteCount() || part.size() != BytesPerPixel(format) * partSize.x * partSize.y) {
        Log::Error("{} has {} bytes for {}x{} pixels; it is drawn as {} alone", Describe(), part.size(), partSize.x,
                   partSize.y, whole.Describe());
        return;
    }
    const size_t pixel = BytesPerPixel(format), rowBytes = pixel * partSize.x;
    for (int row = 0; row < partSize.y; ++row)
        std::memcpy(&bytes[((size_t(at.y) + row) * size.x + at.x) * pixel], &part[row * rowBytes], rowBytes);
}

}
