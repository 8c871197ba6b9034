/*
 * Tweens the height of a rectangle to that of the touch keyboard. While enabled, the component
 * listens to the handler's open and close events, and both lead to Resize, which asks the handler
 * for the height on this canvas. One handler, made and initialized on first use, is shared by the
 * areas.
 */
#include "game/ui/screen/TouchKeyboardArea.h"

#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Project {

void TouchKeyboardArea::Reflect(TypeBuilder<TouchKeyboardArea>& type) {
    type.Base<Component>().Field("tweenDuration", &TouchKeyboardArea::tweenDuration);
    type.Field("tweenEase", &TouchKeyboardArea::tweenEase);
}

ITouchKeyboardHandler& TouchKeyboardArea::KeyboardHandler() {
    static AppStatic<std::unique_ptr<ITouchKeyboardHandler>> instance;
    if (!*instance) {
        *instance = std::make_unique<AndroidDefaultMarginTouchKeyboardHandler>();
        (*instance)->Initialize();
    }
    return **instance;
}

void TouchKeyboardArea::OnEnable() {
    resize = KeyboardHandler().OpenEvent() += {this, &TouchKeyboardArea::Resize};
    close = KeyboardHandler().CloseEvent() += {this, &TouchKeyboardArea::Resize};
}

void TouchKeyboardArea::OnDisable() {
    resize.Reset();
    close.Reset();
}

void TouchKeyboardArea::Resize() {
    const Ref<RectTransform> rect = RectTransform::Of(Owner());
    const int height = KeyboardHandler().GetKeyboardHeight(*rect->GetCanvas()->GetRectTransform());
    // A tween still running from the last event would go on writing the same size, so it is
    // stopped before the new one starts.
    Tweens::Kill(rect);
    Tweens::Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, Vector2(0, height), tweenDuration)
        .SetEase(tweenEase);
}

}
