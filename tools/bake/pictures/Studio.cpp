/*
 * Supplies a camera and works out where it must stand. `FrameSubject` fits the view to the
 * vertices themselves, not to their box, in one pass and without trial renders.
 */
#include "tools/bake/pictures/Studio.h"

#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace Corvane::Bake {
namespace {

std::vector<Vector3> WorldVertices(SceneObject& subject, const View& view) {
    std::vector<Vector3> points;
    for (const auto& renderer : subject.GetComponentsInChildren<Renderer>()) {
        const Renderer::Shape shape = renderer->GetShape(view);
        if (!renderer->Enabled() || !shape.mesh) continue;
        for (const Vector3& position : shape.mesh->Data().positions)
            points.push_back(TransformPoint(shape.toWorld, position));
    }
    return points;
}

}

std::optional<Bounds> FrameSubject(Camera& camera, SceneObject& subject, Viewpoint from, Vector2Int size,
                                   float margin) {
    const Quaternion rotation = FromEuler(from.pitch, from.yaw, from.roll);
    // A provisional place, with the final rotation, because `GetShape` needs a view before the
    // distance is known.
    camera.Owner()->SetPose(rotation * Axis::Back * 100.0f, rotation);
    const View view = camera.GetView(size);
    const std::vector<Vector3> points = WorldVertices(subject, view);
    if (points.empty()) return {};

    // Each side of the view is a plane; slide it in until it touches the subject.
    const Vector2 slope = view.halfSize * (1 - 2 * margin);
    Vector2 low(Infinity), high(-Infinity);
    Bounds bounds{points[0]};
    for (const Vector3& point : points) {
        const Vector3 local = Inverse(rotation) * point;
        // In the camera's axes, `low` and `high` record where the slanted sides touch the subject.
        // For points from -1 to 1 at depth 0 and a slope of 0.5, they are -1 and 1, which gives a
        // depth of -2. The smaller depth of the two axes is farther back, so both fit.
        low = glm::min(low, Vector2(local) + slope * local.z);
        high = glm::max(high, Vector2(local) - slope * local.z);
        bounds.Encapsulate(point);
    }
    const Vector2 depths = (low - high) / (2.0f * slope);
    camera.Owner()->SetPosition(rotation * Vector3((low + high) / 2.0f, std::min(depths.x, depths.y)));

    // The minimum keeps the near plane above zero for a subject that is a single point.
    const float extent = std::max(Length(bounds.size), 0.001f);
    camera.nearClip = extent * 0.1f;
    camera.farClip = extent * 40;
    if (camera.light) {
        camera.light->shadowSoftness = extent * 0.025f;
        camera.light->contactRadius = extent * 0.06f;
    }
    return bounds;
}

Ref<Camera> AddStudioCamera(Ref<SceneObject> parent) {
    const Ref<Camera> camera = SceneObject::Create("Camera", parent)->AddComponent<Camera>();
    camera->fieldOfView = 22;
    // The light hangs from the camera and turns with it, so the shading keeps its direction from
    // any viewpoint.
    camera->light = SceneObject::Create("Light", camera->Owner())->AddComponent<Light>();
    camera->light->SetEnabled(false);
    camera->light->Owner()->SetLocalEuler({28, 32, 0});
    return camera;
}

}
