#pragma once

#include "engine/core/Signal.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

class CameraPass;
class DrawContext;
class Light;

/// Looks along its object's z axis and, while enabled, draws in every frame. Screen points are pixels from the bottom
/// left, viewport points run from 0 to 1, and the z of both is the distance in front of the camera.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    static void Reflect(TypeBuilder<Camera>& type);

    /// The enabled ones, in the order they draw.
    static std::vector<Ref<Camera>> All();
    /// The camera whose picture fills the screen: the last that is no overlay.
    static Ref<Camera> Main();

    /// The size of the target texture, or of the screen.
    Vector2Int PixelSize() const;
    float Aspect() const;
    View GetView() const { return GetView(PixelSize()); }
    View GetView(Vector2Int pixels) const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector2 ScreenToViewportPoint(Vector2 point) const { return point / Vector2(PixelSize()); }
    Vector2 ViewportToScreenPoint(Vector2 point) const { return point * Vector2(PixelSize()); }
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(ScreenToViewportPoint(point)); }
    Ray ViewportPointToRay(Vector2 point) const;

    /// Draws into `targetTexture` now, enabled or not, and whether or not frames are being drawn.
    void Render();
    /// Draws into `targetTexture` like `Render`, over `bands` calls counted from 0: each but the last draws an equal
    /// band of the rows, and the last finishes the picture; of three or more, the first draws only the shadows that all
    /// the bands show. The picture is kept in the camera between calls, which come in order, so one too large for a
    /// frame can be spread over several; what changes meanwhile may show as a seam.
    void RenderBand(int band, int bands);
    /// Takes a picture now, likewise.
    Image Capture(Vector2Int size);
    /// Gives back the buffers and the shadow map that it keeps for its next picture, which then makes them anew: for a
    /// camera that takes a picture now and then, once that is drawn, so that reading it back can reuse their memory.
    void ReleaseBuffers();

    /// Vertical, in degrees.
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the height, in world units.
    float orthographicSize = 5;
    float nearClip = 0.1f, farClip = 100;
    /// The layers that it draws.
    LayerMask cullingMask = LayerMask::All();
    /// Lower orders draw first.
    int order = 0;
    /// Draws over what is already there, with a light of its own and no shadows or fog. For the interface.
    bool overlay = false;
    /// May be see-through when drawing into a texture.
    Color background{1, 0.965f, 0.9f};
    /// Multiplies the corners of the picture, as strongly as its alpha.
    Color vignette = Color::Clear;
    /// Replaces the current light, and need not be enabled.
    Ref<Light> light;
    /// Empty for the screen.
    Ref<RenderTexture> targetTexture;

    /// Called each time the camera has drawn its renderers, to draw more on top.
    Signal<DrawContext&> onOverlay;
    /// Called before a frame's cameras draw the screen, on this one if it draws there after the main camera or is it,
    /// to add the boxes of screen pixels that what it draws on top will hide wholly, with opaque pixels that show
    /// nothing of what lies beneath: the main camera's picture is neither lit nor finished there.
    Signal<std::vector<PixelBox>&> onHiding;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend CameraPass;
    void RenderTo(RenderTexture& target, int band = 0, int bands = 1);

    std::unique_ptr<CameraPass> pass;
    bool drawsPictures = false;
};

}
