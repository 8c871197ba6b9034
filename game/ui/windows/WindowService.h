#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "framework/ui/windows/WindowService.h"
#include "game/Svc.h"

namespace Corvane::Project::UI {

/// The game's window service: `Svc::Window()`.
class WindowService final : public WindowServiceLoadable {
public:
    static void Reflect(TypeBuilder<WindowService>& type);

    const Ref<Canvas>& GetCanvas() const { return canvas; }
    /// Where the main camera shows a point, from the middle of the canvas. (0, 0) without a camera, and negative
    /// infinity when the point can't be placed.
    Vector2 WorldToCanvasPoint(Vector3 worldPosition) const;

private:
    void OnCreate() override;
    void OnStart() override;
    void RegisterService() override;
    void RemoveService() override;

    Ref<Canvas> canvas;
};

}
