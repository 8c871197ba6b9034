#pragma once

#include "game/minigames/mixing/liquids/LiquidType.h"

#include <span>

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project {

/// The painter's colour space of red, yellow and blue, in which blue and yellow make green. Results are at most 1 long.
namespace RybColors {
Vector3 RgbToRyb(Vector3 rgb);
Vector3 RybToRgb(Vector3 ryb);
}

/// The colour that equal drops of these liquids make. The chart is a triangle with red at its bottom right, yellow at
/// the top and blue at the bottom left.
Color MixColorHistory(std::span<const Ref<LiquidType>> history, const Texture& chart);

/// How different two colours look, from 0 to about 765. Alpha is ignored.
float ColourDistance(Color32 color1, Color32 color2);

}
