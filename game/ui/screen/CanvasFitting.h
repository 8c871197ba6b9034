#pragma once

#include "engine/ui/layout/RectTransform.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/ui/widgets/LookListeners.h"

namespace Corvane::Project {

/// Takes the main canvas's size whenever it is enabled. Not for start-up windows, which exist before their service.
class SetToMainCanvasRectSize final : public Component {
    void OnCreate() override;
    void OnEnable() override;

    Ref<RectTransform> canvasRectTransform;
};

/// Pushes its object away from the UI camera and enlarges it to match, so that it looks the same size.
class UiOffsetWithScaleFix final : public Component, public IOnWindowInitialized {
public:
    static void Reflect(TypeBuilder<UiOffsetWithScaleFix>& type);

    void OnWindowInitialized(Ref<Window> window) override;
    void SetOffset();

    /// In world units.
    float offset = 0;
    bool updateEveryFrame = false;

private:
    void OnStart() override;
    void OnUpdate() override;

    Vector3 originalPosition;
    std::vector<Ref<IOnScaleChangedListener>> onScaleChangedListeners;
};

/// A mark without behaviour.
class UiSizeWithScaleFix final : public Component {};

}
