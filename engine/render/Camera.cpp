/*
 * Keeps the list of enabled cameras, converts points between world, viewport and screen, and
 * starts the drawing of pictures into textures. The conversions all build on `GetView`, which
 * describes the camera's position, axes and extent for a given pixel size. `Render`, `RenderBand`
 * and `Capture` meet in `RenderTo`, which hands the work to `CameraPass`. The buffers live in
 * `pass` between pictures, and `ReleaseBuffers` may leave them in `sparePass` for the next camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/private/CameraPass.h"
#include "engine/render/private/GpuTexture.h"

namespace Corvane::Engine {
namespace {

/// In the order they were enabled.
AppStatic<std::vector<Ref<Camera>>> enabledCameras;
/// The buffers of the last camera that drew pictures into textures, while no frames are drawn. Such cameras come and go
/// with the scenes that take pictures, mostly at the same few sizes, and a graphics driver that draws nothing else
/// holds on to the buffers of those that are gone.
AppStatic<std::unique_ptr<CameraPass>> sparePass;

}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Base<Component>().Field("fieldOfView", &Camera::fieldOfView);
    type.Field("orthographic", &Camera::orthographic).Field("orthographicSize", &Camera::orthographicSize);
    type.Field("nearClip", &Camera::nearClip).Field("farClip", &Camera::farClip);
    type.Field("cullingMask", &Camera::cullingMask).Field("order", &Camera::order).Field("overlay", &Camera::overlay);
    type.Field("background", &Camera::background).Field("vignette", &Camera::vignette);
    type.Field("light", &Camera::light).Field("targetTexture", &Camera::targetTexture);
}

// Defined here, as is the destructor, because the header only declares `CameraPass`, and
// destroying `pass` needs the whole type.
Camera::Camera() = default;
Camera::~Camera() {
    ReleaseBuffers();
}

void Camera::ReleaseBuffers() {
    // Only buffers used for pictures are kept, and only while the display is not drawing. They
    // replace the previous spare, so at most one set waits here.
    if (auto* spare = sparePass.IfMade(); spare && pass && drawsPictures && !Singleton<Display>().IsDrawing())
        *spare = std::move(pass);
    pass.reset();
}

void Camera::OnEnable() {
    enabledCameras->emplace_back(this);
    Graphics::DrawEveryFrame();
}

void Camera::OnDisable() {
    std::erase(*enabledCameras, this);
}

std::vector<Ref<Camera>> Camera::All() {
    // False sorts before true: cameras with a target texture come first, then those of the screen,
    // then its overlays, and `order` counts only within each group. An overlay of order -1 thus
    // still draws after a screen camera of order 5.
    const auto rank = [](const Ref<Camera>& camera) {
        return std::tuple(!camera->targetTexture, camera->overlay, camera->order);
    };
    std::vector<Ref<Camera>> sorted;
    // Inserting behind equal ranks keeps them in the order they were enabled.
    for (const auto& camera : *enabledCameras)
        sorted.insert(std::ranges::upper_bound(sorted, rank(camera), {}, rank), camera);
    return sorted;
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    for (const auto& camera : *enabledCameras) {
        // With equal orders the one enabled later wins, which matches the last such camera in
        // `All`. The result is empty if no camera qualifies.
        if (!camera->overlay && !camera->targetTexture && (!main || camera->order >= main->order)) main = camera;
    }
    return main;
}

Vector2Int Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const {
    return float(PixelSize().x) / float(PixelSize().y);
}

View Camera::GetView(Vector2Int pixels) const {
    const Quaternion rotation = Owner()->Rotation();
    // Half the height of the view: in world units when orthographic, otherwise at distance 1. A
    // field of 60 degrees gives tan 30° = 0.577, and at 540 x 960 a half width of 0.325. The
    // limits keep the size above zero and the angle short of 180 degrees, where the tangent has no
    // bound.
    const float half =
        orthographic ? std::max(orthographicSize, 1e-5f) : std::tan(Clamp(fieldOfView, 0.01f, 179) * DegToRad / 2);
    return {.position = Owner()->Position(),
            .right = rotation * Axis::Right,
            .up = rotation * Axis::Up,
            .forward = rotation * Axis::Forward,
            .orthographic = orthographic,
            .halfSize = {half * float(pixels.x) / float(pixels.y), half},
            .nearClip = orthographic ? nearClip : std::max(nearClip, 1e-4f),
            .farClip = farClip,
            .pixels = pixels};
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const View view = GetView();
    const Vector3 local = TransformPoint(view.WorldToView(), point);
    // Dividing by the half size gives -1 to 1 across the view, which is then moved to 0 to 1. The
    // z is divided by 1 and stays the distance.
    return {Vector2(DivideSafely(local, {view.HalfSizeAt(local.z), 1})) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const View view = GetView();
    // Undoes that mapping at the distance given in z, so the centre (0.5, 0.5) has no offset.
    const Vector2 offset = (Vector2(point) * 2.0f - 1.0f) * view.HalfSizeAt(point.z);
    return view.position + view.right * offset.x + view.up * offset.y + view.forward * point.z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    // The 1 leaves the distance unscaled.
    return WorldToViewportPoint(point) * Vector3(PixelSize(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(point), point.z});
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const View view = GetView();
    // Orthographic rays all run straight forward and differ only in where they start. In
    // perspective, the top centre (0.5, 1) at 60 degrees leans up by 0.577 per unit forward, which
    // is 30 degrees.
    const Vector2 slope = orthographic ? Vector2() : (point * 2.0f - 1.0f) * view.halfSize;
    return {ViewportToWorldPoint({point, nearClip}),
            Normalized(view.forward + view.right * slope.x + view.up * slope.y)};
}

void Camera::Render() {
    if (!targetTexture) throw InvalidOperationError("{} has no target texture to render into", Describe());
    RenderTo(*targetTexture);
}

void Camera::RenderBand(int band, int bands) {
    if (!targetTexture) throw InvalidOperationError("{} has no target texture to render into", Describe());
    if (bands < 1 || band < 0 || band >= bands)
        throw ArgumentError("Band {} of {} is not a band of a picture", band, bands);
    RenderTo(*targetTexture, band, bands);
}

Image Camera::Capture(Vector2Int size) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(size);
    RenderTo(*target);
    // Must be read before the target is released for others to use.
    Image image = target->ToImage();
    RenderTexture::ReleaseTemporary(target);
    return image;
}

void Camera::RenderTo(RenderTexture& target, int band, int bands) {
    // Takes over the spare buffers if there are any; otherwise `pass` is still null here.
    if (!pass) pass = std::move(*sparePass);
    // Lets `ReleaseBuffers` keep these buffers as the spare.
    drawsPictures = true;
    CameraPass::Run(*this, GpuTexture::TargetOf(target), 1, {band, bands});
    // Set only once the last band is done; a whole picture is band 0 of 1 and gets it at once.
    if (band == bands - 1) target.premultiplied = true;
}

}
