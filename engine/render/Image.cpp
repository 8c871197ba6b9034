#include "engine/render/Image.h"

#include "engine/core/Error.h"
#include "engine/render/private/Bilinear.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <fstream>

namespace Corvane::Engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
    bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

/// The decoder knows more formats, but pictures may come from other players, so it gets to see only these.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text.starts_with("\x89PNG") || text.starts_with("\xFF\xD8\xFF");
}

/// Whether each chunk of a PNG lies within the bytes, up to its end, and the image data starts with some. The decoder
/// makes room for a chunk's data as its header declares it, before reading any, so a few bytes could otherwise make it
/// take gigabytes.
bool PngChunksFit(std::span<const uint8_t> bytes) {
    constexpr std::size_t Signature = 8, Header = 8, Check = 4;
    std::size_t at = Signature;
    bool hasData = false;
    while (at + Header <= bytes.size()) {
        const std::size_t length =
            std::size_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        if (length > bytes.size() - at - Header) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        // The decoder copies the first image data into room that it has not made when that is empty.
        const bool isData = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        if (isData && length == 0 && !hasData) return false;
        hasData = hasData || isData;
        at += Header + length + Check;
    }
    return true;
}

/// Whether every table of codes in a JPEG declares at most 256 codes. The decoder writes a table's codes into room for
/// 256 without counting them, so a few bytes from another player could otherwise write past it. The bytes are walked as
/// the decoder walks them: markers and their segments, and between them anything it skips while seeking the next
/// marker, the coded data of a scan included.
bool JpegCodeTablesFit(std::span<const uint8_t> bytes) {
    constexpr uint8_t Marker = 0xFF, Stuffed = 0x00, Temporary = 0x01, FirstRestart = 0xD0, LastRestart = 0xD7,
                      Start = 0xD8, End = 0xD9, CodeTables = 0xC4;
    constexpr std::size_t MaxCodes = 256, TableHeader = 17;
    // What the decoder reads past the end is zero.
    const auto at = [&](std::size_t i) -> std::size_t { return i < bytes.size() ? bytes[i] : 0; };
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        const uint8_t marker = bytes[i + 1];
        if (bytes[i] != Marker || marker == Marker) {
            ++i;
            continue;
        }
        if (marker == End) return true;
        if (marker == Stuffed || marker == Temporary || marker == Start ||
            (marker >= FirstRestart && marker <= LastRestart)) {
            i += 2;
            continue;
        }
        const std::size_t length = at(i + 2) << 8 | at(i + 3);
        if (marker == CodeTables) {
            std::size_t table = i + 4;
            for (std::ptrdiff_t left = std::ptrdiff_t(length) - 2; left > 0;) {
                std::size_t codes = 0;
                for (std::size_t bits = 1; bits <= 16; ++bits) codes += at(table + bits);
                if (codes > MaxCodes) return false;
                table += TableHeader + codes;
                left -= std::ptrdiff_t(TableHeader + codes);
            }
        }
        i += 2 + length;
    }
    return true;
}
}

Image::Image(int width, int height, Color32 fill) : width(width), height(height) {
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide)
        throw ArgumentError("An image cannot be {} x {}", width, height);
    pixels.assign(size_t(width) * height, fill);
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, int maxSide) {
    if (!IsPngOrJpeg(bytes) || bytes.size() > size_t(std::numeric_limits<int>::max())) return {};
    if (bytes[0] == 0x89 ? !PngChunksFit(bytes) : !JpegCodeTablesFit(bytes)) return {};
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) return {};
    if (width <= 0 || height <= 0 || std::max(width, height) > std::min(maxSide, MaxSide)) return {};
    const std::unique_ptr<uint8_t, decltype(&stbi_image_free)> decoded(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!decoded) return {};
    Image image(width, height);
    std::memcpy(image.pixels.data(), decoded.get(), image.Pixels().size_bytes());
    image.FlipVertically();
    return image;
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> bytes;
    Image topDown = *this;
    topDown.FlipVertically();
    if (!pixels.empty()) stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, topDown.pixels.data(), 0);
    return bytes;
}

std::vector<uint8_t> Image::EncodeJpg(int quality) const {
    std::vector<uint8_t> bytes;
    Image topDown = *this;
    topDown.FlipVertically();
    if (!pixels.empty())
        stbi_write_jpg_to_func(AppendBytes, &bytes, width, height, 4, topDown.pixels.data(), Clamp(quality, 1, 100));
    return bytes;
}

bool Image::SavePng(const std::filesystem::path& path) const {
    const std::vector<uint8_t> bytes = EncodePng();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return !bytes.empty() && file.flush();
}

size_t Image::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw ArgumentError("Pixel ({}, {}) is outside an image of {} x {}", x, y, width, height);
    return size_t(y) * width + x;
}

Color Image::Sample(Vector2 uv, TextureWrap wrap) const {
    return SampleBilinear(Size(), uv, wrap, [this](int x, int y) { return At(x, y).ToColor(); });
}

Image Image::Cropped(int x, int y, int newWidth, int newHeight) const {
    Image result(newWidth, newHeight);
    result.Paste(*this, -x, -y);
    return result;
}

void Image::Paste(const Image& other, int x, int y) {
    if (x >= width || y >= height) return;
    const int left = std::max(x, 0), right = std::min(x + other.width, width);
    for (int row = std::max(y, 0); left < right && row < std::min(y + other.height, height); ++row)
        std::copy_n(&other.pixels[other.IndexOf(left - x, row - y)], right - left, &At(left, row));
}

Image Image::Halved() const {
    Image result(width / 2, height / 2);
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            glm::ivec4 sum;
            for (int corner = 0; corner < 4; ++corner) {
                const Color32 pixel = At(2 * x + corner % 2, 2 * y + corner / 2);
                sum += glm::ivec4(pixel.r, pixel.g, pixel.b, 1) * int(pixel.a);
            }
            const Vector3Int color = sum.w > 0 ? Vector3Int(sum) / sum.w : Vector3Int();
            result.At(x, y) = {uint8_t(color.x), uint8_t(color.y), uint8_t(color.z), uint8_t(sum.w / 4)};
        }
    }
    return result;
}

void Image::FlipVertically() {
    for (int y = 0; width > 0 && y < height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

}
