/*
 * Fits objects to the canvas or camera that shows them. One component copies the main canvas's
 * size when enabled; the other moves its object along the forward axis and scales it to make up
 * for the distance. That move starts from the position read in OnStart, so SetOffset must not be
 * called earlier.
 */
#include "game/ui/screen/CanvasFitting.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "game/Svc.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

void SetToMainCanvasRectSize::OnCreate() {
    canvasRectTransform = Svc::Window()->GetCanvas()->GetRectTransform();
}

void SetToMainCanvasRectSize::OnEnable() {
    RectTransform::Of(Owner())->SetSizeDelta(canvasRectTransform->SizeDelta());
}

void UiOffsetWithScaleFix::Reflect(TypeBuilder<UiOffsetWithScaleFix>& type) {
    type.Base<Component>().Field("offset", &UiOffsetWithScaleFix::offset).Shorthand();
    type.Field("updateEveryFrame", &UiOffsetWithScaleFix::updateEveryFrame);
}

void UiOffsetWithScaleFix::OnWindowInitialized(Ref<Window>) {
    onScaleChangedListeners = GetComponentsInChildren<IOnScaleChangedListener>();
}

void UiOffsetWithScaleFix::OnStart() {
    // A window that has just been made has not been laid out yet.
    Canvas::RootOf(Owner())->UpdateLayout();
    originalPosition = Owner()->Position();
    SetOffset();
}

void UiOffsetWithScaleFix::OnUpdate() {
    if (updateEveryFrame) SetOffset();
}

void UiOffsetWithScaleFix::SetOffset() {
    const View view = Canvas::RootOf(Owner())->GetCamera()->GetView();
    const float depth = originalPosition.z - view.position.z;
    // In a perspective view the half size grows in proportion to depth, so depth 10 and offset 5
    // give 15 / 10 = 1.5.
    const float scale = view.HalfSizeAt(depth + offset).x / view.HalfSizeAt(depth).x;
    // Measured from the original position, not the current one, so repeated calls don't add up.
    Owner()->SetPosition(originalPosition + Axis::Forward * offset);
    Owner()->SetLocalScale(Vector3(scale));
    for (const auto& listener : onScaleChangedListeners) {
        if (listener) listener->OnScaleChanged(scale);
    }
}

}
