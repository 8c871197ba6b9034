#include "engine/ui/graphics/UiImage.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Corvane::Engine {
namespace {

constexpr int MostTilesPerSide = 64;

/// `fractions` of `whole`.
Rect PartOf(const Rect& whole, const Rect& fractions) {
    return Rect::FromMinMax(whole.Min() + whole.Size() * fractions.Min(), whole.Min() + whole.Size() * fractions.Max());
}

Rect ScaledAboutCenter(const Rect& rect, Vector2 factor) {
    return PartOf(rect, Rect::FromMinMax(0.5f - factor * 0.5f, 0.5f + factor * 0.5f));
}

}

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    type.Base<Graphic>().Name("Image").Field("sprite", &UiImage::sprite).Shorthand();
    type.Field("mode", &UiImage::mode).Field("spriteScale", &UiImage::spriteScale);
    type.Field("fill", &UiImage::fill).Field("fillAmount", &UiImage::fillAmount);
}

Vector2 UiImage::NativeSize() const {
    return sprite ? sprite->rect.Size() * (100 / sprite->pixelsPerUnit) : Vector2();
}

void UiImage::SetNativeSize() {
    if (sprite) GetRectTransform()->SetSize(NativeSize());
}

void UiImage::BuildMesh(UiMesh& mesh, const Rect& whole) {
    if (whole.width <= 0 || whole.height <= 0 || (fill != Fill::None && fillAmount <= 0)) return;
    Rect rect = whole;
    Rect uv = sprite ? sprite->Uv() : Rect();
    if (sprite && (mode == Mode::Fit || mode == Mode::Cover)) {
        const Vector2 scale = rect.Size() / NativeSize();
        if (mode == Mode::Fit)
            rect = ScaledAboutCenter(rect, std::min(scale.x, scale.y) / scale);
        else
            uv = ScaledAboutCenter(uv, scale / std::max(scale.x, scale.y));
    }

    if (fill == Fill::Clockwise || fill == Fill::Anticlockwise)
        AddSector(mesh, rect, uv);
    else if (sprite && mode == Mode::Tile)
        AddTiled(mesh, Filled(rect), uv);
    else if (sprite && mode == Mode::Stretch && sprite->border != Vector4())
        AddSliced(mesh, Filled(rect), uv);
    else
        mesh.Add(Filled(rect), Filled(uv), color, sprite ? sprite->texture : nullptr);
}

Rect UiImage::Filled(const Rect& rect) const {
    const float amount = Clamp01(fillAmount);
    switch (fill) {
    case Fill::Rightwards: return PartOf(rect, {0, 0, amount, 1});
    case Fill::Leftwards: return PartOf(rect, {1 - amount, 0, amount, 1});
    case Fill::Upwards: return PartOf(rect, {0, 0, 1, amount});
    case Fill::Downwards: return PartOf(rect, {0, 1 - amount, 1, amount});
    default: return rect;
    }
}

void UiImage::AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Vector2 native = NativeSize();
    const Vector2 low = Vector2(sprite->border.x, sprite->border.y) / sprite->rect.Size();
    const Vector2 high = Vector2(sprite->border.z, sprite->border.w) / sprite->rect.Size();
    const Vector2 borders = (low + high) * native;

    // Borders that don't fit shrink on both axes alike, so that corners stay round.
    float scale = borders.y == 0 ? rect.height / native.y : borders.x == 0 ? rect.width / native.x : spriteScale;
    for (int axis = 0; axis < 2; ++axis) {
        if (borders[axis] > 0) scale = std::min(scale, rect.Size()[axis] / borders[axis]);
    }

    const Vector2 edges[] = {rect.Min(), rect.Min() + low * native * scale, rect.Max() - high * native * scale,
                             rect.Max()};
    const Vector2 cuts[] = {uv.Min(), uv.Min() + low * uv.Size(), uv.Max() - high * uv.Size(), uv.Max()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto slice = [&](const Vector2* at) {
                return Rect::FromMinMax({at[column].x, at[row].y}, {at[column + 1].x, at[row + 1].y});
            };
            if (slice(edges).width > 0 && slice(edges).height > 0)
                mesh.Add(slice(edges), slice(cuts), color, sprite->texture);
        }
    }
}

void UiImage::AddTiled(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Vector2 tile = glm::max(NativeSize() * spriteScale, rect.Size() / float(MostTilesPerSide));
    const Vector2 count = rect.Size() / tile;
    for (int row = 0; row < CeilToInt(count.y); ++row) {
        for (int column = 0; column < CeilToInt(count.x); ++column) {
            const Vector2 shown = glm::min(count - Vector2(column, row), Vector2(1));
            const Rect whole{rect.x + float(column) * tile.x, rect.Max().y - float(row + 1) * tile.y, tile.x, tile.y};
            const Rect part{0, 1 - shown.y, shown.x, shown.y};
            mesh.Add(PartOf(whole, part), PartOf(uv, part), color, sprite->texture);
        }
    }
}

void UiImage::AddSector(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const float side = fill == Fill::Clockwise ? 1 : -1;
    const auto vertexAt = [&](Vector2 fraction) {
        return UiVertex{rect.Min() + rect.Size() * fraction, uv.Min() + uv.Size() * fraction, color};
    };
    const auto onRim = [&](float eighths) {
        const Vector2 direction(std::sin(eighths * Pi / 4) * side, std::cos(eighths * Pi / 4));
        return vertexAt(0.5f + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y))));
    };
    // One triangle for each eighth of a turn from the top, as the rim is straight within it.
    const float end = Clamp01(fillAmount) * 8;
    for (int eighth = 0; float(eighth) < end; ++eighth) {
        const UiVertex last = onRim(std::min(float(eighth + 1), end));
        mesh.quads.push_back(
            {{vertexAt(Vector2(0.5f)), onRim(float(eighth)), last, last}, sprite ? sprite->texture : nullptr});
    }
}

void RawImage::Reflect(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Shorthand()
        .Field("uvRect", &RawImage::uvRect)
        .Field("redIsCoverage", &RawImage::redIsCoverage);
}

void RawImage::BuildMesh(UiMesh& mesh, const Rect& rect) {
    UiMesh::Quad& quad = mesh.Add(rect, uvRect, color, texture);
    if (!redIsCoverage || !texture) return;
    // Drawn as the ink of a distance field whose level is the red.
    quad.isDistanceField = true;
    for (UiVertex& corner : quad.corners) {
        corner.edge = 0.5f;
        corner.softness = 0.06f;
    }
}

}
