#pragma once

#include "engine/core/math/AnimationCurve.h"

namespace Corvane::Engine {
class Tween;
}

namespace Corvane::Project {

/// The ease that an animated setting stores: a standard one, or an authored curve. Content writes the ease's name or
/// the curve's keys. Give it to a tween with `tween.SetEase(customEase)`.
class CustomEase {
public:
    static void Reflect(TypeBuilder<CustomEase>& type);

    CustomEase(Ease ease = Ease::Unset) : ease(ease) {}
    explicit CustomEase(AnimationCurve curve) : ease(Ease::Curve), curve(std::move(curve)) {}

    bool UseCustomCurve() const { return ease == Ease::Curve; }

    /// The eased fraction. A curve is stretched so that its last key falls on `duration`.
    float Evaluate(float time, float duration = 1, float overshootOrAmplitude = DefaultOvershoot) const;
    /// Never leaves the range, even with an ease that overshoots.
    float Lerp(float from, float to, float fraction) const;
    float LerpUnclamped(float from, float to, float fraction) const;
    void ApplyTo(const Tween& tween) const;

    bool operator==(const CustomEase& other) const;
    size_t Hash() const;

private:
    Ease ease;
    AnimationCurve curve;
};

}
