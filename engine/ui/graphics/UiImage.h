#pragma once

#include "engine/ui/graphics/Graphic.h"

#include <array>

namespace Corvane::Engine {

class Sprite;

/// A sprite, or without one a plain rectangle. Content calls it `Image`.
class UiImage : public Graphic, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<UiImage>& type);

    enum class Mode {
        /// Fills the rectangle. A sprite's borders keep their size; with side borders only they scale with the height.
        Stretch,
        /// As large as fits without distortion.
        Fit,
        /// Covers the rectangle without distortion, losing what sticks out.
        Cover,
        /// Repeats at its own size times `spriteScale`, from the top left.
        Tile,
    };
    /// The way in which `fillAmount` uncovers it. A sprite with borders grows instead, so that its ends stay round.
    enum class Fill { None, Rightwards, Leftwards, Upwards, Downwards, Clockwise, Anticlockwise };

    Ref<Sprite> GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value) { sprite = std::move(value); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }

    /// The sprite's size in canvas units; zero without a sprite.
    Vector2 NativeSize() const;
    /// Gives the rectangle the sprite's size.
    void SetNativeSize();

    float PreferredWidth() override { return NativeSize().x; }
    float PreferredHeight(float) override { return NativeSize().y; }
    void BuildMesh(UiMesh& mesh, const Rect& rect) override;
    void AddOpaqueParts(std::vector<Rect>& parts, const Rect& rect) const override;

    Ref<Sprite> sprite;
    Mode mode = Mode::Stretch;
    Fill fill = Fill::None;
    float fillAmount = 1;
    /// Scales borders and tiles.
    float spriteScale = 1;

private:
    /// Where the nine slices of a sprite with borders part, on the rectangle and on the texture, each from the low
    /// edge to the high.
    struct Slicing {
        std::array<Vector2, 4> edges, cuts;
    };
    Slicing Sliced(const Rect& rect, const Rect& uv) const;
    /// The rectangle and the part of the sprite that a mesh of one quad shows.
    std::pair<Rect, Rect> Shown(const Rect& whole) const;
    void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddTiled(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddSector(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    Rect Filled(const Rect& rect) const;
};

/// Part of a texture, such as a photograph of the cake.
class RawImage final : public Graphic {
public:
    static void Reflect(TypeBuilder<RawImage>& type);

    void BuildMesh(UiMesh& mesh, const Rect& rect) override;
    void AddOpaqueParts(std::vector<Rect>& parts, const Rect& rect) const override;

    Ref<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
    /// The texture's red says where the colour is, as in a mask: from a half up, with a soft edge.
    bool redIsCoverage = false;
};

}
