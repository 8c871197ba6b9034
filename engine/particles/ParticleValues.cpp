/*
 * Reads the random numbers and colours of particles from content, in a short or a spelled-out
 * form, and draws colours.
 */
#include "engine/particles/ParticleValues.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void ParticleValue::Reflect(TypeBuilder<ParticleValue>& type) {
    type.Field("min", &ParticleValue::min).Field("max", &ParticleValue::max);
    type.Parser([](ValueReader& reader, const Value& value, ParticleValue& into) {
        // Lone text such as `0.5` gives min = max = 0.5. For other forms `into` stays untouched
        // and the result is false.
        if (value.IsText()) into = reader.Get<float>(value);
        return value.IsText();
    });
}

void ParticleColor::Reflect(TypeBuilder<ParticleColor>& type) {
    type.Field("oneOf", &ParticleColor::oneOf).Field("between", &ParticleColor::between);
    type.Parser([](ValueReader& reader, const Value& value, ParticleColor& into) {
        if (!value.IsMap()) into = reader.Get<Color>(value);
        return !value.IsMap();
    });
}

Color ParticleColor::Draw(Random& random) const {
    if (between) return between->Evaluate(random.Value());
    // The empty case comes first, as there would be no index to draw.
    return oneOf.empty() ? Color::White : oneOf[random.Range(0, int(oneOf.size()))];
}

}
