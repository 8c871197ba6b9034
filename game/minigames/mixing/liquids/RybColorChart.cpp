/*
 * Paints a 64 by 64 chart of paint-like mixes once the seven authored colours are loaded. Each
 * texel's place is turned into shares of red, yellow and blue, which Mix blends into a colour.
 */
#include "game/minigames/mixing/liquids/RybColorChart.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RybColorChart::Reflect(TypeBuilder<RybColorChart>& type) {
    using Self = RybColorChart;
    type.Base<Texture>().Field("red", &Self::red).Field("yellow", &Self::yellow).Field("blue", &Self::blue);
    type.Field("orange", &Self::orange)
        .Field("green", &Self::green)
        .Field("purple", &Self::purple)
        .Field("brown", &Self::brown);
}

void RybColorChart::OnAfterLoad() {
    constexpr int Side = 64;
    Image chart(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float u = (float(x) + 0.5f) / Side, v = (float(y) + 0.5f) / Side;
            // Blue lies at the bottom left, red at the bottom right and yellow at the top middle.
            // The shares sum to 1 before negative ones are cut to 0, so the largest is at least a
            // third and Mix never divides by zero.
            chart.At(x, y) = Color32::From(Mix(glm::max(Vector3(u - v / 2, v, 1 - u - v / 2), 0.0f)));
        }
    }
    SetImage(chart);
}

Color RybColorChart::Mix(Vector3 redYellowBlue) const {
    // Blends the corners of a cube. The strongest primary is at full strength, so white's corner has no part.
    const Vector3 at = redYellowBlue / std::max({redYellowBlue.x, redYellowBlue.y, redYellowBlue.z});
    // Half red and half yellow scale to (1, 1, 0), which gives pure orange; three equal shares
    // give brown.
    const Color withoutBlue = Lerp(Lerp(Color::White, red, at.x), Lerp(yellow, orange, at.x), at.y);
    const Color withBlue = Lerp(Lerp(blue, purple, at.x), Lerp(green, brown, at.x), at.y);
    return Lerp(withoutBlue, withBlue, at.z);
}

}
