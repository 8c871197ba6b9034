/*
 * Manages a texture's pixels in memory and tracks how they relate to the copy on the graphics
 * card. `bytes` may be empty, which reads as wholly clear, and `onlyOnGpu` means that the pixels
 * must be fetched before anything reads or edits them. Edits go through `MarkRows`, which records
 * the rows that the card's copy lacks and discards what was known about opaque areas. On top of
 * this sit a cached search for opaque rectangles and translated versions, which can be patches
 * laid over the original picture.
 */
#include "engine/render/Texture.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/render/private/Bilinear.h"
#include "engine/render/private/GpuTexture.h"

#include <cstring>

namespace Corvane::Engine {
namespace {

// `Rgba8` and `RFloat` both take 4, so this size alone does not tell them apart.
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
    // The size and format were read as fields before; this checks them and resets the rest. It
    // also empties `bytes`, so a payload of the wrong length leaves no old pixels behind.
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
    // Alpha is 0 here, unlike in `White` and `Grey`.
    if (!*red) *red = MakeAsset<Texture>(Image(1, 1, {255, 0, 0, 0}));
    return *red;
}

// Gives the texture a new size and format and forgets its pixels. The graphics card's object is
// kept when neither changes, but all rows are marked stale. A size outside the limits throws
// before anything is touched.
void Texture::Reshape(Vector2Int newSize, TextureFormat newFormat) {
    if (glm::clamp(newSize, 1, Image::MaxSide) != newSize) throw ArgumentError("A texture cannot be {}", newSize);
    if (size != newSize || format != newFormat) gpu.reset();
    size = newSize;
    format = newFormat;
    bytes.clear();
    onlyOnGpu = false;
    staleFrom = 0;
    staleTo = size.y;
    opaqueCells = {};
}

size_t Texture::ByteCount() const {
    // The `size_t` comes first, so the whole product is computed in it and not in `int`.
    return BytesPerPixel(format) * size.x * size.y;
}

void Texture::SetImage(const Image& image) {
    Reshape(image.Size(), TextureFormat::Rgba8);
    std::ranges::copy(image.Pixels(), Edit<Color32>().begin());
}

Image Texture::ToImage() const {
    Image image(size.x, size.y);
    // Must come before the test of `bytes`, which may be empty or out of date while the pixels are
    // only on the card.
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
        // Other formats are converted one pixel at a time.
        for (int x = 0; x < size.x; ++x) image.At(x, y) = Color32::From(GetPixel(x, y));
    }
    return image;
}

// Prepares `count` rows from `first` for writing and returns where they begin. The caller must
// write before anything resizes `bytes` or asks for opaque parts again, since the marking happens
// here and not at the write.
uint8_t* Texture::MarkRows(int first, int count, size_t pixelBytes) {
    if (pixelBytes != BytesPerPixel(format)) throw ArgumentError("That is not the pixel type of {}", Describe());
    // Written as a subtraction because `first + count` could overflow.
    if (first < 0 || count < 0 || count > size.y - first) throw ArgumentError("{} has no such rows", Describe());
    // Rows that the caller leaves alone must keep what the card holds.
    FetchPixels();
    bytes.resize(ByteCount());
    opaqueCells = {};
    // One range covers all edits: with rows 2 to 5 stale, marking 10 to 12 makes it 2 to 12,
    // including the untouched rows between. The end is exclusive.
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
    // For `RFloat` this overwrites only the first channel; the others keep the values of a default
    // `Color`.
    std::memcpy(static_cast<void*>(&color), pixel, BytesPerPixel(format));
    return color;
}

bool Texture::IsOnGraphicsCard() const {
    if (!gpu) return false;
    if (gpu->target.ColorTexture()) return true;
    // A plain texture counts once it has a name, no row is waiting to be uploaded, and its mipmaps
    // are there exactly when the filter wants them.
    return gpu->name && staleFrom >= staleTo && gpu->hasMipmaps == (filter == FilterMode::Mipmaps);
}

void Texture::FetchPixels() const {
    // The flag is cleared only after the read, so later calls return here at once.
    if (!onlyOnGpu) return;
    bytes.resize(ByteCount());
    GpuTexture::ReadBack(*this, bytes);
    onlyOnGpu = false;
    keepPixels = true;
}

void Texture::FindOpaqueCells() const {
    // Does not fetch pixels from the card just for this; the answer stays unknown instead.
    if (opaqueCells.known || onlyOnGpu) return;
    // The division drops a partial cell at the right and top: with cells of 8, a side of 100 has
    // 12 cells, and its last 4 pixels belong to none.
    opaqueCells = {.known = true, .count = size / OpaqueCell};
    const Vector2Int count = opaqueCells.count;
    opaqueCells.opaque.assign(size_t(count.x) * count.y, false);
    // Other formats, and textures without bytes, are known to have no opaque cell.
    if (format != TextureFormat::Rgba8 || bytes.size() != ByteCount()) return;
    // A row of cells at a time: a cell stays opaque while each of its rows is.
    std::vector<bool> row(count.x);
    for (int cellY = 0; cellY < count.y; ++cellY) {
        row.assign(count.x, true);
        for (int y = cellY * OpaqueCell; y < (cellY + 1) * OpaqueCell; ++y) {
            const uint8_t* pixels = &bytes[size_t(y) * size.x * 4];
            for (int cellX = 0; cellX < count.x; ++cellX) {
                // Once a cell has failed, its remaining rows need no look.
                if (!row[cellX]) continue;
                for (int x = cellX * OpaqueCell; x < (cellX + 1) * OpaqueCell && row[cellX]; ++x)
                    row[cellX] = pixels[x * 4 + 3] == 255;
            }
        }
        for (int cellX = 0; cellX < count.x; ++cellX) opaqueCells.opaque[size_t(cellY) * count.x + cellX] = row[cellX];
    }
}

// Finds a rectangle within `uv` where every pixel has full alpha, or nothing. It grows greedily
// from the middle, so it may miss a larger one, and it finds none if the middle cell isn't opaque.
// Answers are kept until the pixels change.
std::optional<Rect> Texture::OpaquePart(const Rect& uv) const {
    FindOpaqueCells();
    // Not remembered, as the pixels may be fetched later.
    if (!opaqueCells.known) return std::nullopt;
    for (const auto& [asked, answer] : opaqueCells.asked) {
        if (asked == uv) return answer;
    }
    // The cells wholly within, from the one in the middle outwards, a side at a time while a whole row or column more
    // is opaque.
    const Vector2 low = glm::min(uv.Min(), uv.Max()) * Vector2(size),
                  high = glm::max(uv.Min(), uv.Max()) * Vector2(size);
    // Rounds inwards to whole cells. With cells of 8, pixels 5 to 30 give cells 1 up to but not
    // including 3, which are pixels 8 to 24.
    const Vector2Int first = glm::max(Vector2Int(glm::ceil(low / float(OpaqueCell))), Vector2Int(0));
    const Vector2Int end = glm::min(Vector2Int(glm::floor(high / float(OpaqueCell))), opaqueCells.count);
    std::optional<Rect> answer;
    if (first.x < end.x && first.y < end.y) {
        const auto opaque = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (!opaqueCells.opaque[size_t(y) * opaqueCells.count.x + x]) return false;
                }
            }
            return true;
        };
        // Lies within the range even for a single cell: first 2 and end 3 give (2 + 3 - 1) / 2 =
        // 2.
        Vector2Int min = (first + end - 1) / 2, max = min + 1;
        if (opaque(min.x, min.y, max.x, max.y)) {
            for (bool grew = true; grew;) {
                grew = false;
                // Each side tests the full length of the rectangle as already grown in this turn,
                // so it stays opaque throughout. The loop ends after a turn in which no side
                // moved.
                if (min.x > first.x && opaque(min.x - 1, min.y, min.x, max.y)) grew = true, --min.x;
                if (max.x < end.x && opaque(max.x, min.y, max.x + 1, max.y)) grew = true, ++max.x;
                if (min.y > first.y && opaque(min.x, min.y - 1, max.x, min.y)) grew = true, --min.y;
                if (max.y < end.y && opaque(min.x, max.y, max.x, max.y + 1)) grew = true, ++max.y;
            }
            // A pixel in from the edge, which a filtered read still takes wholly from within.
            const Vector2 from = Vector2(min * OpaqueCell) + 1.0f, to = Vector2(max * OpaqueCell) - 1.0f;
            answer = Rect::FromMinMax(from / Vector2(size), to / Vector2(size));
        }
    }
    constexpr size_t MostAnswersKept = 64;
    // Starts over when full, which bounds both the memory and the linear search above.
    if (opaqueCells.asked.size() >= MostAnswersKept) opaqueCells.asked.clear();
    opaqueCells.asked.emplace_back(uv, answer);
    return answer;
}

Color Texture::Sample(Vector2 uv) const {
    // Reads through `GetPixel`, so the first sample of a texture that is only on the card fetches
    // all of it.
    return SampleBilinear(size, uv, wrap, [this](int x, int y) { return GetPixel(x, y); });
}

Texture& Texture::InLanguage(std::string_view language) {
    auto* translated = dynamic_cast<Texture*>(translations.For(*this, language));
    if (!translated) return *this;
    // Happens on first use, when the original that the patch belongs to is at hand.
    if (translated->changeAt) translated->Surround(*this);
    return *translated;
}

// Turns a patch into a full picture: the pixels of `whole` with its own laid over them at
// `changeAt`.
void Texture::Surround(const Texture& whole) {
    // Taken out at once, so a patch that doesn't fit is reported once and not tried again.
    const Vector2Int at = *std::exchange(changeAt, std::nullopt);
    if (format != whole.format || at.x < 0 || at.y < 0 || at.x + size.x > whole.size.x ||
        at.y + size.y > whole.size.y) {
        Log::Error("{} does not fit into {}", Describe(), whole.Describe());
        return;
    }
    FetchPixels();
    whole.FetchPixels();
    // Saved before `Reshape`, which empties `bytes` and replaces `size`.
    const std::vector<uint8_t> part = std::exchange(bytes, {});
    const Vector2Int partSize = size;
    Reshape(whole.size, whole.format);
    bytes = whole.bytes;
    // By now `bytes` is the original's, so returning here leaves that picture without the patch.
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
