#pragma once

namespace Corvane::Engine {

/// The standard eases. The numbers are stored in content and must not change.
// clang-format off
enum class Ease : int {
    Unset = 0, ///< Evaluates as OutQuad, the default of every tween.
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
    Instant = 36, ///< Always 1.
    Curve = 37,   ///< Stands for an authored curve kept beside the ease; linear without one.
};
// clang-format on

/// How far the Back eases overshoot: this value gives 10 %.
inline constexpr float DefaultOvershoot = 1.70158f;

/// The eased fraction for `fraction` in 0..1. Back and Elastic leave that range on the way.
/// `overshoot` is the overshoot of Back, the amplitude of Elastic and the number of sweeps of Flash.
/// `period` is the length of one Elastic swing as a fraction of the whole; 0 picks a pleasant one.
float EvaluateEase(Ease ease, float fraction, float overshoot = DefaultOvershoot, float period = 0);

}
