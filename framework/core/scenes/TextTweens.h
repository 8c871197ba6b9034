#pragma once

#include "engine/animation/tween/ValueTweens.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Framework {

/// Types `endValue` over a label's text. The label is the tween's target.
inline Tween ZyText(const Ref<Text>& target, std::string endValue, float duration, TypingOptions options = {}) {
    return Tweens::Text(
        target, [target] { return target->GetText(); }, [target](const std::string& text) { target->SetText(text); },
        std::move(endValue), duration, std::move(options));
}

}
