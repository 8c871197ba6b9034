/*
 * Keeps a root canvas fitted to its camera, draws it through that camera and finds which graphics
 * lie under a screen point. In each layout phase Refresh leads to UpdateLayout, which fits the
 * canvas, subscribes Draw and Hide to the camera's signals through DrawThrough and then lays out
 * the rectangles below. Drawing, hiding and hit-testing all go through WalkCanvas, so they agree
 * on order, clips and groups. A nested canvas leaves the camera, the drawing and the hits to its
 * root. CanvasGroup answers separately whether controls may be used.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/canvas/CanvasWalk.h"
#include "engine/ui/graphics/Graphic.h"

namespace Corvane::Engine {
namespace {

/// A narrow view, so that models near the screen's edge are not seen from the side.
constexpr float OwnCameraFieldOfView = 15;
constexpr int OwnCameraOrder = 100;
/// Above every raycaster of the scene, whatever its camera's order.
constexpr float ScreenPriority = 10000, WorldPriority = 5000;

Ref<Camera> MakeCamera(const SceneObject& canvas, float planeDistance) {
    const Ref<SceneObject> object = SceneObject::Create(canvas.Name() + " camera");
    object->KeepAcrossLoads();
    object->SetPosition(Axis::Back * planeDistance);
    return object->AddComponent<Camera>([&](Camera& camera) {
        camera.overlay = true;
        camera.cullingMask = {};
        camera.order = OwnCameraOrder;
        camera.fieldOfView = OwnCameraFieldOfView;
        // With a plane distance of 100 the camera sees from 50 to 200, so models on the canvas may
        // reach up to 50 units towards the camera and 100 away from it.
        camera.nearClip = planeDistance / 2;
        camera.farClip = planeDistance * 2;
    });
}

}

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Base<Raycaster>().Field("camera", &Canvas::camera).Shorthand();
    type.Field("referenceResolution", &Canvas::referenceResolution).Field("planeDistance", &Canvas::planeDistance);
    type.Field("inWorld", &Canvas::inWorld);
}

// Climbs to the top instead of stopping at the first canvas, so the last one found wins. A null
// object gives null, which IsRoot relies on for an object without a parent.
Ref<Canvas> Canvas::RootOf(Ref<SceneObject> object) {
    Ref<Canvas> root;
    for (; object; object = object->Parent()) {
        if (const Ref<Canvas> canvas = object->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

bool Canvas::IsRoot() const {
    return !RootOf(Owner()->Parent());
}

// A nested canvas ignores its own camera field and asks the root. The result can be null: a screen
// canvas has no camera of its own until FitToScreen makes one.
Ref<Camera> Canvas::GetCamera() const {
    if (const Ref<Canvas> root = RootOf(Owner()->Parent())) return root->GetCamera();
    return camera ? camera : inWorld ? Camera::Main() : ownCamera;
}

void Canvas::SetCamera(Ref<Camera> value) {
    camera = std::move(value);
    if (IsActiveAndEnabled()) UpdateLayout();
}

float Canvas::ScaleFactor() const {
    const Ref<Camera> current = GetCamera();
    // The smaller ratio wins, so neither side falls below the reference. At 2160 by 2880 pixels
    // and a reference of 1080 by 1920 the ratios are 2 and 1.5, and the canvas becomes 1440 by
    // 1920 units.
    const Vector2 scale = current ? Vector2(current->PixelSize()) / RootOf(Owner())->referenceResolution : Vector2(1);
    return std::min(scale.x, scale.y);
}

std::optional<Ray> Canvas::ScreenPointToRay(Vector2 screenPosition) const {
    const Ref<Camera> current = GetCamera();
    return current ? std::optional(current->ScreenPointToRay(screenPosition)) : std::nullopt;
}

// The caller must know that there is a camera, unlike with ScreenPointToRay.
Vector2 Canvas::WorldToScreenPoint(Vector3 point) const {
    return GetCamera()->WorldToScreenPoint(point);
}

void Canvas::OnCreate() {
    RectTransform::Of(Owner());
    // A screen canvas paints the models below it itself, in hierarchy order, so the scene must
    // leave them out or they would show twice. This is decided once, so inWorld has to be set
    // before the canvas is created.
    if (!inWorld) Renderer::ExcludeBelow(Owner());
    FrameLoop::Add(Phase::Layout, {this, [this] {
                                       if (IsActiveAndEnabled()) Refresh();
                                   }});
}

void Canvas::OnEnable() {
    Raycaster::OnEnable();
    // Without a camera it waits for the end of the frame, since it may be about to be moved onto another canvas.
    if (camera && !inWorld && IsRoot()) FitToScreen();
}

void Canvas::OnDisable() {
    Raycaster::OnDisable();
    DrawThrough(nullptr);
}

void Canvas::OnDestroy() {
    // The camera's object is not below the canvas and is kept across loads, so it has to be
    // removed along with the canvas.
    if (ownCamera) Destroy(ownCamera->Owner());
}

void Canvas::Refresh() {
    if (IsRoot()) return UpdateLayout();
    // A canvas that was a root and has been moved into another must stop drawing, since its new
    // root now draws its part.
    DrawThrough(nullptr);
}

// The order matters: FitToScreen may make the camera that GetCamera then returns, and the
// rectangles below take their sizes from the canvas, so they come last.
void Canvas::UpdateLayout() {
    if (IsRoot()) {
        if (!inWorld) FitToScreen();
        if (IsActiveAndEnabled()) DrawThrough(GetCamera());
    }
    GetRectTransform()->UpdateLayout();
}

void Canvas::FitToScreen() {
    if (!camera && !ownCamera) ownCamera = MakeCamera(*Owner(), planeDistance);
    const Ref<Camera> current = GetCamera();
    const View view = current->GetView();
    const Vector2 size = Vector2(view.pixels) / ScaleFactor();

    const Ref<RectTransform> rect = GetRectTransform();
    // The pose set below is the middle of the view, so the pivot has to be the middle of the
    // rectangle.
    if (rect->Pivot() != Vector2(0.5f)) rect->SetPivot(Vector2(0.5f));
    rect->SetSizeDelta(size);

    const Vector3 position = view.position + view.forward * planeDistance;
    // World height of the view at the plane, divided by the canvas's height in units. If the view
    // is 26.4 high there and the canvas 1920 units, one unit is 0.01375 in the world.
    const Vector3 scale(view.HalfSizeAt(planeDistance).y * 2 / size.y);
    // Writing a pose makes every object below work its own out again.
    const Ref<SceneObject> object = Owner();
    if (object->Position() != position || object->Rotation() != current->Owner()->Rotation())
        object->SetPose(position, current->Owner()->Rotation());
    if (object->WorldScale() != scale) {
        // Only a local scale can be written, so the parent's scale is divided out to reach the
        // wanted world scale.
        object->SetLocalScale(object->Parent() ? DivideSafely(scale, object->Parent()->WorldScale()) : scale);
    }
}

void Canvas::DrawThrough(Ref<Camera> value) {
    // Called every frame with the same camera, this must change nothing. Going on would clear the
    // boxes that Hide remembers from the frame before, and no box would ever be reported.
    if (value == drawingCamera) return;
    overlay.Reset();
    hiding.Reset();
    opaqueBefore.clear();
    opaqueNow.clear();
    drawingCamera = std::move(value);
    if (drawingCamera) {
        overlay = drawingCamera->onOverlay += {this, &Canvas::Draw};
        hiding = drawingCamera->onHiding += {this, &Canvas::Hide};
    }
}

void Canvas::Hide(std::vector<PixelBox>& boxes) {
    // Kept clear of the edges by as much as a filtered read of a sprite's smaller levels may reach within.
    constexpr float Margin = 2;
    constexpr float Straight = 0.01f;
    std::vector<PixelBox> found;
    std::vector<Rect> parts;
    WalkCanvas(*Owner(), [&](Component& component, const InheritedState& state) {
        const auto* graphic = dynamic_cast<const Graphic*>(&component);
        // A faded graphic lets the scene show through, and one under CachedModels is left out as
        // well.
        if (!graphic || state.alpha < 1 || state.cachedModels) return;
        parts.clear();
        graphic->AddOpaqueParts(parts, graphic->GetRectTransform()->GetRect());
        const Matrix4& toWorld = graphic->Owner()->LocalToWorld();
        for (const Rect& part : parts) {
            const auto onScreen = [&](float x, float y) {
                return Vector2(drawingCamera->WorldToScreenPoint(TransformPoint(toWorld, {x, y, 0})));
            };
            // The corners go round the part, so a and c are opposite each other. The first half of
            // the test accepts a part that stands upright, the second one turned by a quarter.
            const Vector2 a = onScreen(part.x, part.y), b = onScreen(part.x, part.Max().y),
                          c = onScreen(part.Max().x, part.Max().y), d = onScreen(part.Max().x, part.y);
            // Only a box that stays square to the screen.
            const bool square = (std::abs(a.x - b.x) < Straight && std::abs(c.x - d.x) < Straight &&
                                 std::abs(a.y - d.y) < Straight && std::abs(b.y - c.y) < Straight) ||
                                (std::abs(a.y - b.y) < Straight && std::abs(c.y - d.y) < Straight &&
                                 std::abs(a.x - d.x) < Straight && std::abs(b.x - c.x) < Straight);
            if (!square) continue;
            Vector2 min = glm::min(a, c) + Margin, max = glm::max(a, c) - Margin;
            if (state.clip) {
                min = glm::max(min, state.clip->Min());
                max = glm::min(max, state.clip->Max());
            }
            // Rounds inwards, so only wholly covered pixels count. Edges at 10.3 and 50.7 become
            // 12.3 and 48.7 with the margin, and then 13 and 48.
            const PixelBox box{Vector2Int(glm::ceil(min)), Vector2Int(glm::floor(max))};
            if (!box.Empty()) found.push_back(box);
        }
    });
    // Asked again in the same frame, it answers as before.
    const int frame = Time::FrameCount();
    // In a new frame the last finds become the ones to compare with, but only if they are from the
    // frame just before. A box first found in frame 7 is thus reported in frame 8, if it is
    // exactly the same there.
    if (frame != opaqueFrame) {
        opaqueBefore = opaqueFrame == frame - 1 ? std::move(opaqueNow) : std::vector<PixelBox>();
        opaqueFrame = frame;
    }
    for (const PixelBox& box : found) {
        if (std::ranges::find(opaqueBefore, box) != opaqueBefore.end()) boxes.push_back(box);
    }
    opaqueNow = std::move(found);
}

void Canvas::Draw(DrawContext& context) {
    CanvasPainter(context, drawingCamera->PixelSize(), !inWorld).Paint(*Owner());
}

// A screen canvas with its own camera gets 10000 + 100, and one in the world seen by a camera of
// order 0 gets 5000.
float Canvas::Priority() const {
    return (inWorld ? WorldPriority : ScreenPriority) + (drawingCamera ? float(drawingCamera->order) : 0);
}

void Canvas::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    const Ref<Camera> current = GetCamera();
    // A nested canvas is covered by the walk from its root and would report its graphics twice. A
    // camera that renders into a texture does not show the canvas on the screen.
    if (!IsRoot() || !current || current->targetTexture) return;
    const Ray ray = current->ScreenPointToRay(screenPosition);

    // The list may already hold hits of other raycasters, and these must keep their places when
    // this canvas's part is turned round.
    const size_t first = results.size();
    WalkCanvas(*Owner(), [&](Component& component, const InheritedState& state) {
        if (!state.raycasterEnabled || !state.groupsBlockRaycasts) return;
        const auto* graphic = dynamic_cast<const Graphic*>(&component);
        // Alpha is not tested here, so a graphic that a group has faded out can still be hit while
        // the group blocks raycasts.
        if (!graphic || !graphic->raycastTarget || (state.clip && !state.clip->Contains(screenPosition))) return;

        const Ref<SceneObject>& object = graphic->Owner();
        const Vector3 scale = object->WorldScale();
        const std::optional<float> distance = Plane::Through(object->Position(), object->Forward()).Raycast(ray);
        // At a scale of zero the point could not be brought back into the object's space.
        if (!distance || scale.x == 0 || scale.y == 0) return;
        const Rect rect = graphic->GetRectTransform()->GetRect();
        const Rect area = Rect::FromMinMax(rect.Min() - graphic->raycastMargin, rect.Max() + graphic->raycastMargin);
        const Vector3 point = ray.PointAt(*distance);
        if (area.Contains(object->InverseTransformPoint(point)) && graphic->IsHit(screenPosition))
            results.push_back({object, this, current, *distance, point, -object->Forward(), screenPosition, true});
    });
    // The walk goes from back to front, but the hits are wanted with the front one first.
    std::reverse(results.begin() + ptrdiff_t(first), results.end());
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    type.Base<Component>().Field("alpha", &CanvasGroup::alpha).Shorthand();
    type.Field("interactable", &CanvasGroup::interactable).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

// Starts at the object itself and climbs. Disabled groups are passed over, and a group that
// ignores its parents ends the climb only after its own interactable has been asked.
bool CanvasGroup::AllowInteraction(Ref<SceneObject> object) {
    for (; object; object = object->Parent()) {
        const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

}
