#pragma once

#include "engine/core/Subscription.h"
#include "engine/render/View.h"
#include "engine/ui/events/Raycaster.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Engine {

class DrawContext;

/// Lays out, draws and hit-tests the UI below it, in hierarchy order: later objects are in front.
///
/// A root canvas stands before its camera and fills the screen. One inside another only switches its part on and off.
class Canvas final : public Raycaster {
public:
    static void Reflect(TypeBuilder<Canvas>& type);

    /// The outermost canvas at or above the object.
    static Ref<Canvas> RootOf(Ref<SceneObject> object);

    bool IsRoot() const;
    Ref<RectTransform> GetRectTransform() const { return RectTransform::Of(Owner()); }
    Ref<Camera> GetCamera() const;
    void SetCamera(Ref<Camera> value);
    /// Screen pixels to a canvas unit.
    float ScaleFactor() const;

    /// Nothing without a camera.
    std::optional<Ray> ScreenPointToRay(Vector2 screenPosition) const;
    Vector2 WorldToScreenPoint(Vector3 point) const;

    /// Fits it to the screen and lays everything out now, as every frame does before drawing.
    void UpdateLayout();

    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override;
    float Priority() const override;

    /// The canvas is never smaller than this; the screen's shape adds to one side.
    Vector2 referenceResolution{1080, 1920};
    /// How far in front of the camera it stands.
    float planeDistance = 100;
    /// It keeps its own pose and size, as a sign in the scene does. It is drawn over the scene all the same.
    bool inWorld = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Refresh();
    void FitToScreen();
    void Draw(DrawContext& context);
    /// Adds the boxes of screen pixels that the canvas will cover with opaque pixels: those of graphics at full
    /// alpha, square to the screen, and where they were the frame before, so that nothing fading or moving counts.
    void Hide(std::vector<PixelBox>& boxes);
    void DrawThrough(Ref<Camera> value);

    /// Without one, a root canvas makes its own, which draws last; one in the world uses the main camera.
    Ref<Camera> camera;
    Ref<Camera> ownCamera;
    Ref<Camera> drawingCamera;
    Subscription overlay, hiding;
    /// The opaque boxes found the frame before and in the frame last asked.
    std::vector<PixelBox> opaqueBefore, opaqueNow;
    int opaqueFrame = -1;
};

/// While disabled, nothing at or below its object can be hit, down to the next one that is enabled.
class GraphicRaycaster final : public Component {};

/// Fades or disables everything at and below its object. Groups inside groups multiply.
class CanvasGroup final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& type);

    /// Whether the groups above the object leave its controls usable.
    static bool AllowInteraction(Ref<SceneObject> object);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Nothing at or below its object is drawn or hit outside the object's rectangle.
class RectClip final : public Component {
    void OnCreate() override { RectTransform::Of(Owner()); }
};

}
