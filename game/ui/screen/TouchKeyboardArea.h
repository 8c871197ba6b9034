#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/math/Ease.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/screen/TouchKeyboardHandlers.h"

namespace Corvane::Project {

/// Grows to the on-screen keyboard's height while that is open. At the foot of a column, it pushes the rest up.
class TouchKeyboardArea final : public Component {
public:
    static void Reflect(TypeBuilder<TouchKeyboardArea>& type);

    /// Shared by all areas.
    static ITouchKeyboardHandler& KeyboardHandler();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { KeyboardHandler().Update(); }
    void OnDestroy() override { KeyboardHandler().Dispose(); }
    void Resize();

    float tweenDuration = 0.3f;
    Ease tweenEase = Ease::OutCubic;
    Subscription resize;
    Subscription close;
};

}
