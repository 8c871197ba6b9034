/*
 * Computes an image's quads from its sprite, mode and fill. BuildMesh and AddOpaqueParts take the
 * same path: Shown fits the sprite into the rectangle, Filled cuts away what the fill leaves out,
 * and Sliced places the borders. The two have to stay in step, for a part that is reported opaque
 * but drawn elsewhere would leave a hole where nothing beneath is drawn. RawImage does the same
 * for a bare texture.
 */
#include "engine/ui/graphics/UiImage.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Localization.h"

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
    // At 50 pixels per unit, a sprite 200 pixels wide is 400 wide here.
    return sprite ? sprite->rect.Size() * (100 / sprite->pixelsPerUnit) : Vector2();
}

void UiImage::SetNativeSize() {
    if (sprite) GetRectTransform()->SetSize(NativeSize());
}

std::pair<Rect, Rect> UiImage::Shown(const Rect& whole) const {
    Rect rect = whole;
    Rect uv = sprite ? sprite->Uv() : Rect();
    if (sprite && (mode == Mode::Fit || mode == Mode::Cover)) {
        // For a native size of 100 by 100 in a rectangle of 200 by 100 the scale is (2, 1). Fit
        // shrinks the rectangle by (0.5, 1) to a centered square; Cover keeps it and shows the
        // middle half of the sprite's height.
        const Vector2 scale = rect.Size() / NativeSize();
        if (mode == Mode::Fit)
            rect = ScaledAboutCenter(rect, std::min(scale.x, scale.y) / scale);
        else
            uv = ScaledAboutCenter(uv, scale / std::max(scale.x, scale.y));
    }
    return {rect, uv};
}

void UiImage::BuildMesh(UiMesh& mesh, const Rect& whole) {
    // An empty rectangle would make Fit divide zero by zero.
    if (whole.width <= 0 || whole.height <= 0 || (fill != Fill::None && fillAmount <= 0)) return;
    const auto [rect, uv] = Shown(whole);

    // A sector gets the whole rectangle, as it turns the fill into an angle. Tiles and slices are
    // laid out anew in the filled part, so borders stay whole; a plain image cuts its uv alike and
    // is uncovered, not squeezed.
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

void UiImage::AddOpaqueParts(std::vector<Rect>& parts, const Rect& whole) const {
    if (whole.width <= 0 || whole.height <= 0 || color.a < 1 || fill == Fill::Clockwise ||
        fill == Fill::Anticlockwise || (fill != Fill::None && fillAmount <= 0) || (sprite && mode == Mode::Tile))
        return;
    const auto [shown, uv] = Shown(whole);
    const Rect rect = Filled(shown);
    if (!sprite) {
        parts.push_back(rect);
        return;
    }
    if (!sprite->texture) return;
    const bool sliced = mode == Mode::Stretch && sprite->border != Vector4();
    // A sliced image shows its whole sprite however little is filled, a plain one just the filled
    // part.
    const Rect within = sliced ? uv : Filled(uv);
    const std::optional<Rect> opaque = sprite->texture->InLanguage(Localization::Language()).OpaquePart(within);
    if (!opaque) return;
    if (!sliced) {
        const auto place = [&](Vector2 at) { return rect.Min() + (at - within.Min()) / within.Size() * rect.Size(); };
        parts.push_back(Rect::FromMinMax(place(opaque->Min()), place(opaque->Max())));
        return;
    }
    // Each slice stretches the part of the sprite that it shows over its part of the rectangle.
    const Slicing slicing = Sliced(rect, uv);
    // Maps each axis by itself. With cuts at 0, 0.25, 0.75 and 1 and edges at 0, 20, 180 and 200,
    // a point at 0.125 goes to 10 and one at 0.5 to 100.
    const auto place = [&](Vector2 at) {
        Vector2 placed;
        for (int axis = 0; axis < 2; ++axis) {
            int slice = 0;
            while (slice < 2 && at[axis] > slicing.cuts[slice + 1][axis]) ++slice;
            const float from = slicing.cuts[slice][axis], to = slicing.cuts[slice + 1][axis];
            // A side without a border has a slice of no width, which must not be divided by.
            const float along = to > from ? Clamp01((at[axis] - from) / (to - from)) : 0;
            placed[axis] = LerpUnclamped(slicing.edges[slice][axis], slicing.edges[slice + 1][axis], along);
        }
        return placed;
    };
    parts.push_back(Rect::FromMinMax(place(opaque->Min()), place(opaque->Max())));
}

// Gives four lines on each axis, from low to high, in the rectangle and in the uv. Needs a sprite
// with a border. With side borders only, the scale follows the rectangle's height, so a native
// height of 32 drawn at 64 doubles their width.
UiImage::Slicing UiImage::Sliced(const Rect& rect, const Rect& uv) const {
    const Vector2 native = NativeSize();
    const Vector2 low = Vector2(sprite->border.x, sprite->border.y) / sprite->rect.Size();
    const Vector2 high = Vector2(sprite->border.z, sprite->border.w) / sprite->rect.Size();
    const Vector2 borders = (low + high) * native;

    // Borders that don't fit shrink on both axes alike, so that corners stay round.
    float scale = borders.y == 0 ? rect.height / native.y : borders.x == 0 ? rect.width / native.x : spriteScale;
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 60 together in a width of 45 bring the scale down to 0.75 and leave the
        // middle slice no width.
        if (borders[axis] > 0) scale = std::min(scale, rect.Size()[axis] / borders[axis]);
    }

    return {{rect.Min(), rect.Min() + low * native * scale, rect.Max() - high * native * scale, rect.Max()},
            {uv.Min(), uv.Min() + low * uv.Size(), uv.Max() - high * uv.Size(), uv.Max()}};
}

void UiImage::AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Slicing slicing = Sliced(rect, uv);
    const Vector2* const edges = slicing.edges.data();
    const Vector2* const cuts = slicing.cuts.data();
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
    // Small tiles grow until 64 fill a side: in a width of 1000, tiles of 10 become 15.625 wide.
    const Vector2 tile = glm::max(NativeSize() * spriteScale, rect.Size() / float(MostTilesPerSide));
    const Vector2 count = rect.Size() / tile;
    for (int row = 0; row < CeilToInt(count.y); ++row) {
        for (int column = 0; column < CeilToInt(count.x); ++column) {
            // With a count of 2.5 the third tile shows half of itself. Rows start at the top, so
            // the lowest keeps its upper half.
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
    // Dividing by the larger component puts the point on the rim: clockwise, one eighth gives the
    // corner (1, 1) and two give the middle of the right side, (1, 0.5).
    const auto onRim = [&](float eighths) {
        const Vector2 direction(std::sin(eighths * Pi / 4) * side, std::cos(eighths * Pi / 4));
        return vertexAt(0.5f + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y))));
    };
    // One triangle for each eighth of a turn from the top, as the rim is straight within it.
    const float end = Clamp01(fillAmount) * 8;
    // A fill of 0.3 ends at 2.4, which takes two full triangles and one of 0.4 of an eighth.
    for (int eighth = 0; float(eighth) < end; ++eighth) {
        const UiVertex last = onRim(std::min(float(eighth + 1), end));
        // A quad with its last corner doubled is a triangle.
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

void RawImage::AddOpaqueParts(std::vector<Rect>& parts, const Rect& rect) const {
    if (rect.width <= 0 || rect.height <= 0 || color.a < 1 || redIsCoverage) return;
    if (!texture) {
        parts.push_back(rect);
        return;
    }
    const std::optional<Rect> opaque = texture->InLanguage(Localization::Language()).OpaquePart(uvRect);
    if (!opaque) return;
    const auto place = [&](Vector2 at) { return rect.Min() + (at - uvRect.Min()) / uvRect.Size() * rect.Size(); };
    // A `uvRect` of negative size mirrors the picture: from 1 with a width of -1, 0.2 lands at 0.8
    // and 0.6 at 0.4, so the ends have to be sorted.
    parts.push_back(Rect::FromMinMax(glm::min(place(opaque->Min()), place(opaque->Max())),
                                     glm::max(place(opaque->Min()), place(opaque->Max()))));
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
