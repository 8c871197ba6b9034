/*
 * Converts colours between RGB and the painter's space, mixes a history of drops into one colour
 * and measures how far two colours lie apart. Both conversions set the common white part aside,
 * move what overlaps between channels, and let Restore put strength and white back. Mixing sums
 * the drops in the painter's space, looks the hue up in a chart and blends it with a grey.
 */
#include "game/minigames/mixing/liquids/ColorMixing.h"

#include "engine/render/Texture.h"

namespace Corvane::Project {
namespace {

float Largest(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

float Smallest(Vector3 v) {
    return std::min({v.x, v.y, v.z});
}

/// Brings a converted colour back to the strength and the whiteness that it had.
Vector3 Restore(Vector3 color, float strength, float white) {
    // Pure greys leave nothing once the white is taken off, so there is no largest channel to
    // divide by.
    if (Largest(color) != 0) color *= strength / Largest(color);
    return ClampLength(color + white, 1);
}

}

Vector3 RybColors::RgbToRyb(Vector3 rgb) {
    const float white = Smallest(rgb);
    rgb -= white;
    const float yellow = std::min(rgb.x, rgb.y);
    float green = rgb.y - yellow, blue = rgb.z;
    // Green (0, 1, 0) skips this and becomes about (0, 0.71, 0.71). Cyan (0, 1, 1) has both parts,
    // so they are halved and it becomes about (0, 0.45, 0.89).
    if (blue != 0 && green != 0) {
        blue /= 2;
        green /= 2;
    }
    return Restore({rgb.x - yellow, yellow + green, blue + green}, Largest(rgb), white);
}

Vector3 RybColors::RybToRgb(Vector3 ryb) {
    const float white = Smallest(ryb);
    ryb -= white;
    float green = std::min(ryb.y, ryb.z), blue = ryb.z - green;
    // Taken before green is doubled, or too much would be subtracted.
    const float yellow = ryb.y - green;
    if (blue != 0 && green != 0) {
        blue *= 2;
        green *= 2;
    }
    return Restore({ryb.x + yellow, green + yellow, blue}, Largest(ryb), white);
}

Color MixColorHistory(std::span<const Ref<LiquidType>> history, const Texture& chart) {
    // An empty history counts as one drop here to avoid dividing by 0, and ends as a mid grey of
    // 0.5.
    const float share = 1.0f / float(std::max<size_t>(history.size(), 1));
    Vector3 sum;
    float shades = 0, value = 0, saturation = 0;
    for (const Ref<LiquidType>& liquid : history) {
        const auto coloring = liquid.As<ColorMixingLiquidType>();
        if (coloring && coloring->IsShade())
            shades += share;
        else
            sum += RybColors::RgbToRyb(Vector3(liquid->Color().ToVector()));
        if (coloring && coloring->AddsValue()) value = Clamp01(value + share);
        if (coloring && coloring->AddsSaturation()) saturation = Clamp01(saturation + share);
    }

    // Shades and pure black have no hue.
    const float total = sum.x + sum.y + sum.z;
    const Vector3 weights = total > 0 ? sum / total : Normalized(Vector3(1));
    const float red = weights.x, yellow = weights.y, blue = weights.z;
    const Color hue = chart.Sample({0.5f + 0.5f * (red - blue), 0.5f + 0.5f * (yellow - red - blue)});
    // One shade that adds no value and one colour that adds saturation give a grey of 0.25, then
    // blended halfway to the hue.
    const float grey = Lerp(0.5f, value, shades);
    return Lerp(Color{grey, grey, grey}, hue, saturation).WithAlpha(1);
}

float ColourDistance(Color32 color1, Color32 color2) {
    // The mean red shifts weight between red and blue, while green keeps its factor of 4. Black
    // against white has a mean of 127.
    const int redMean = (color1.r + color2.r) / 2;
    const int red = color1.r - color2.r, green = color1.g - color2.g, blue = color1.b - color2.b;
    return std::sqrt(
        float((((512 + redMean) * red * red) >> 8) + 4 * green * green + (((767 - redMean) * blue * blue) >> 8)));
}

}
