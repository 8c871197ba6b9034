/*
 * Reads, evaluates, compares and hashes an ease that is either a standard one or an authored
 * curve. The value `Ease::Curve` selects the curve; with other values its contents affect neither
 * evaluation, equality nor hash.
 */
#include "presentation/animation/CustomEase.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {
namespace {

bool ParseEase(ValueReader& reader, const Value& value, CustomEase& ease) {
    // Null, or an object with either named field, is declined and `ease` stays as it was.
    if (value.Find("ease") || value.Find("curve") || value.IsNull()) return false;
    ease = value.IsText() ? CustomEase(reader.Get<Ease>(value)) : CustomEase(reader.Get<AnimationCurve>(value));
    return true;
}

}

void CustomEase::Reflect(TypeBuilder<CustomEase>& type) {
    type.Field("ease", &CustomEase::ease).Field("curve", &CustomEase::curve).Parser(ParseEase);
}

float CustomEase::Evaluate(float time, float duration, float overshootOrAmplitude) const {
    // A duration of zero or less counts as finished. With a curve ending at 2, time 0.25 of 0.5
    // reads it at 0.5 * 2 = 1.
    const float fraction = duration > 0 ? time / duration : 1;
    return UseCustomCurve() ? curve.Evaluate(fraction * curve.EndTime())
                            : EvaluateEase(ease, fraction, overshootOrAmplitude);
}

float CustomEase::Lerp(float from, float to, float fraction) const {
    return Engine::Lerp(from, to, Evaluate(fraction));
}

float CustomEase::LerpUnclamped(float from, float to, float fraction) const {
    return Engine::LerpUnclamped(from, to, Evaluate(fraction));
}

void CustomEase::ApplyTo(const Tween& tween) const {
    if (UseCustomCurve())
        tween.SetEase(curve);
    else
        tween.SetEase(ease);
}

bool CustomEase::operator==(const CustomEase& other) const {
    return ease == other.ease && (!UseCustomCurve() || curve == other.curve);
}

// Leaves out an unused curve just as `==` does, so equal eases hash alike.
size_t CustomEase::Hash() const {
    return size_t(ease) * 397 ^ (UseCustomCurve() ? curve.Hash() : 0);
}

}
