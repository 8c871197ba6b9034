/*
 * Casts rays from the cursor or a caller to read the paint under them or to add more. Reading goes
 * through PickAlong, which looks at a copy of the mask in main memory that is renewed only when
 * pickDirty says the paint has changed. Painting only queues splats through PaintObject.
 */
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/minigames/painting/canvas/PaintTarget.h"

namespace Corvane::Project {
namespace {

constexpr float Reach = 10000;

std::optional<Ray> CursorRay() {
    if (const Ref<Camera> camera = Camera::Main()) return camera->ScreenPointToRay(Input::PointerPosition());
    Log::Info("Warning: No Main Camera tagged");
    return {};
}

}

// Reading a texture back from the graphics device is slow, so repeated picks share one image until
// PaintSplats or ClearPaint sets pickDirty again.
void PaintTarget::UpdatePickColors(PaintTarget& paintTarget, const RenderTexture& renderTexture) {
    if (!paintTarget.validTarget || !paintTarget.pickDirty || !paintTarget.bHasMeshCollider) return;
    paintTarget.splatTexPick = renderTexture.ToImage();
    paintTarget.pickDirty = false;
}

PaintTarget::Pick PaintTarget::PickAlong(const Ray& ray) {
    const auto hit = Physics::Raycast(ray, Reach);
    const Ref<PaintTarget> target = hit ? hit->collider->GetComponent<PaintTarget>() : nullptr;
    if (!target || !target->bHasMeshCollider || !target->paintRenderer) return {};
    const Ref<Material> material = target->paintRenderer->SharedMaterial();
    // This is the mask that the material shows, so it may be the downscaled copy. It is null until
    // the target is set up.
    const Ref<Texture> mask = material->GetTexture("_SplatTex");
    if (!mask) return {};
    if (!mask.Is<RenderTexture>()) throw ArgumentError("The _SplatTex of {} is no render texture", target->Describe());
    UpdatePickColors(*target, *mask.As<RenderTexture>());

    const Image& image = target->splatTexPick;
    // A coordinate of exactly 1 on a 256 wide image gives 256, one past the end, so it is clamped
    // to 255.
    const Vector2Int at =
        glm::clamp(Vector2Int(hit->TextureCoordinate(1) * Vector2(image.Size())), {}, image.Size() - 1);
    const Vector4 texel = image.At(at.x, at.y).ToColor().ToVector();
    // Searches from the last channel down: 0.9, 0.7, 0, 0.2 gives channel 1, though channel 0 has
    // more paint. If none is above 0.5, it ends at -1.
    int channel = 3;
    while (channel >= 0 && texel[channel] <= 0.5f) --channel;
    return {channel, material};
}

int PaintTarget::RayChannel(const Ray& ray) {
    return PickAlong(ray).channel;
}

Color PaintTarget::RayColor(const Ray& ray) {
    const Pick pick = PickAlong(ray);
    // The channel must be checked first, since a failed pick has no material. Channel 0 reads
    // "_SplatColor1".
    return pick.channel < 0 ? Color::Black : pick.material->GetColor(fmt::format("_SplatColor{}", pick.channel + 1));
}

Color PaintTarget::CursorColor() {
    const auto ray = CursorRay();
    return ray ? RayColor(*ray) : Color::Black;
}

int PaintTarget::CursorChannel() {
    const auto ray = CursorRay();
    return ray ? RayChannel(*ray) : -1;
}

void PaintTarget::PaintRaycast(const Ray& ray, Brush& brush, bool multi) {
    const auto first = Physics::Raycast(ray, Reach);
    if (!first) return;
    // A cast passes over what it starts inside of, so the sphere starts just short of the hit.
    const Ray onward{first->point - ray.direction * (brush.splatScale * 1.01f), ray.direction};
    std::vector<RaycastHit> hits{*first};
    // The first collider is already in the list, and adding it again would paint it twice.
    for (const RaycastHit& hit : multi ? Physics::SphereCastAll(onward, brush.splatScale) : std::vector<RaycastHit>()) {
        if (hit.collider != first->collider) hits.push_back(hit);
    }
    // All splats are centred on the first hit, so that one splat runs on across neighbouring
    // objects; only the normal is each hit's own.
    for (const RaycastHit& hit : hits)
        PaintObject(hit.collider->GetComponent<PaintTarget>(), first->point, hit.normal, brush, false);
}

void PaintTarget::PaintCursor(Brush& brush) {
    if (const auto ray = CursorRay()) PaintRay(*ray, brush);
}

}
