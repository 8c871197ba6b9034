/*
 * Shows where a held item would land while it is being aimed. StartAiming makes a ghost copy of
 * the item, and every late update sweeps that ghost along the segments of the arc. The first hit
 * gives the landing pose, the place of the particles and the share of the arc that GetShape draws.
 * TryGetCollisionPoint leaves the pose in `alignment`, from which UpdateCollisionPoint places the
 * ghost, so the search has to run before the display. StopAiming restores the full arc and
 * destroys the ghost.
 */
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/geometry/BezierSpline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/ItemFlickTransformOverride.h"

namespace Corvane::Project {
namespace {

/// What a ghost keeps of the item: its looks, its body and its shape.
bool IsAllowedInGhost(const Component& component) {
    return dynamic_cast<const ItemFlickGhost*>(&component) || dynamic_cast<const Engine::Rigidbody*>(&component) ||
           dynamic_cast<const MeshRenderer*>(&component) || dynamic_cast<const Collider*>(&component) ||
           dynamic_cast<const ItemFlickTransformOverride*>(&component);
}

// Goes down through all children, because a component that the ghost must not have can sit at any
// depth.
void Strip(SceneObject& object) {
    object.DropComponents([](const Component& component) { return !IsAllowedInGhost(component); });
    for (const auto& child : object.OwnedChildren()) Strip(*child);
}

}

void ItemFlickGhost::Reflect(TypeBuilder<ItemFlickGhost>& type) {
    type.Base<Component>();
}

Ref<ItemFlickGhost> ItemFlickGhost::Create(const Ref<ItemFlickObject>& item, const Ref<Material>& material,
                                           std::string_view suffix) {
    const Ref<SceneObject> copy = Instantiate(item->Owner(), nullptr, [](SceneObject& object) {
        Strip(object);
        object.SetPose({-100, 0, 0}, Quaternion());
    });
    copy->SetName(fmt::format("Flicked Object Ghost{}", suffix));
    const Ref<ItemFlickGhost> ghost = copy->AddComponent<ItemFlickGhost>();
    ghost->originalItemFlickObject = item;
    ghost->rigidbody = copy->GetComponent<Engine::Rigidbody>();
    ghost->transformOverride = copy->GetComponentInChildren<ItemFlickTransformOverride>(Inactive::Include);
    for (const Ref<MeshRenderer>& renderer : copy->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        // At least one slot is set, so a renderer whose material list is empty still gets the
        // ghost material in slot 0; one with three materials gets it in slots 0 to 2.
        for (size_t slot = 0; slot < std::max<size_t>(renderer->materials.size(), 1); ++slot)
            renderer->SetSharedMaterial(material, int(slot));
        renderer->castShadows = ShadowCasting::Off;
    }
    for (const Ref<Engine::Rigidbody>& body : copy->GetComponentsInChildren<Engine::Rigidbody>(Inactive::Include)) {
        // The ghost is posed from code alone, so gravity and contacts must neither move it nor let
        // it push the real objects.
        body->isKinematic = true;
        body->detectCollisions = false;
        body->useGravity = false;
    }
    // Sets the state both ways: triggers and colliders on the interactive layer go off, and a
    // solid collider that was disabled on the item is switched on.
    for (const Ref<Collider>& collider : copy->GetComponentsInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(!collider->isTrigger && collider->Owner()->Layer() != InteractiveLayer);
    return ghost;
}

std::optional<RaycastHit> ItemFlickGhost::SweepTest(const Ray& ray, float maxDistance) {
    if (rigidbody == nullptr) return std::nullopt;
    const bool wasActive = Owner()->ActiveSelf();
    Owner()->SetActive(true);
    // Body and object get the same pose, so that the sweep does not start from where either of
    // them stood before.
    rigidbody->SetPosition(ray.origin);
    Owner()->SetPosition(ray.origin);
    // The side facing against the flight serves as the surface normal: flying straight down, (0,
    // -1, 0), gives (0, 1, 0). The ghost's present rotation also goes in, so each sweep builds on
    // the one before it.
    const Quaternion rotation =
        originalItemFlickObject->DecorationObject()->GetAlignedRotation(-ray.direction, Owner()->Rotation());
    rigidbody->SetRotation(rotation);
    Owner()->SetRotation(rotation);
    auto hit = rigidbody->SweepTest(ray.direction, maxDistance);
    Owner()->SetActive(wasActive);
    return hit;
}

void FlickingAssemblyBezierLineRenderer::Reflect(TypeBuilder<FlickingAssemblyBezierLineRenderer>& type) {
    using Self = FlickingAssemblyBezierLineRenderer;
    type.Base<LineRenderer>().Field("spline", &Self::spline).Required().Field("smoothness", &Self::smoothness);
    type.Field("particleSystem", &Self::particleSystem).Field("ghostMaterial", &Self::ghostMaterial).Required();
}

Vector3 FlickingAssemblyBezierLineRenderer::ArcPoint(float t) const {
    return spline->GetPoint(t);
}

std::vector<Vector3> FlickingAssemblyBezierLineRenderer::ArcPoints() const {
    return spline->GetPoints(smoothness);
}

Renderer::Shape FlickingAssemblyBezierLineRenderer::GetShape(const View& view) {
    worldSpace = true;
    points.clear();
    const int n = smoothness;
    const float from = sampleRangeStart, to = std::max(sampleRangeEnd, sampleRangeStart);
    // A full arc at smoothness 24 takes 24 steps and 25 points, and half of it takes 12 steps. An
    // empty range still takes one step, which keeps the division below valid and gives two equal
    // points.
    const int steps = std::max(1, CeilToInt((to - from) * float(n)));
    for (int i = 0; i <= steps; ++i) points.push_back(ArcPoint(Lerp(from, to, float(i) / float(steps))));
    // The way up takes the first half of the ribbon's length and the way down the second, from the arc's highest
    // point, so that the look can tell them apart where one is drawn over the other.
    const auto apex = size_t(std::ranges::max_element(points, {}, &Vector3::y) - points.begin());
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
    std::vector<Knot> knots;
    for (size_t i = 0; i < points.size(); ++i) {
        // With 2 units of rise and 6 of fall, a point 1 unit along gets 0.5 * 1 / 2 = 0.25, and
        // one 5 units along gets 0.5 + 0.5 * 3 / 6 = 0.75. Only the drawn part is measured, so an
        // arc cut off while still rising ends at 0.5. The zero checks cover a side without length.
        const float up = along[apex], down = along.back() - along[apex];
        const float progress = i <= apex ? (up > 0 ? 0.5f * along[i] / up : 0.0f)
                                         : 0.5f + (down > 0 ? 0.5f * (along[i] - up) / down : 0.5f);
        knots.push_back({points[i], progress});
    }
    return BuildRibbon(std::move(knots), false, view);
}

void FlickingAssemblyBezierLineRenderer::StartAiming(const Ref<ItemFlickObject>& item) {
    // A call during aiming is ignored, even with another item; StopAiming has to come first to
    // change items.
    if (item == nullptr || checkForImpactPosition) return;
    objectAiming = item;
    checkForImpactPosition = canDisplayParticleSystem = true;
    CreateGhost();
}

void FlickingAssemblyBezierLineRenderer::StopAiming() {
    if (!checkForImpactPosition) return;
    objectAiming = nullptr;
    checkForImpactPosition = canDisplayParticleSystem = false;
    if (particleSystem != nullptr && particleSystem->IsEmitting()) particleSystem->Stop();
    SetLineRendererSize(1);
    // Goes out before the ghost is destroyed, and only if it is showing, since
    // UpdateCollisionPoint has already announced a hidden one.
    if (ghost != nullptr && ghost->Owner()->ActiveSelf()) OnGhostVisibilityChanged.Dispatch(false);
    DestroyGhost();
}

void FlickingAssemblyBezierLineRenderer::CreateGhost() {
    DestroyGhost();
    ghost = ItemFlickGhost::Create(objectAiming, ghostMaterial, "");
}

void FlickingAssemblyBezierLineRenderer::DestroyGhost() {
    // Destroying the owner removes the whole copy, not just this component. The reference is
    // cleared afterwards because the other methods take null to mean that there is no ghost.
    if (ghost != nullptr) Destroy(ghost->Owner());
    ghost = nullptr;
}

void FlickingAssemblyBezierLineRenderer::DrawAhead(std::span<const Ref<SceneObject>> drawn) const {
    // What the fork holds is made in play from the looks that the game's decorations name, among the templates drawn
    // ahead, or from what earlier steps made, in the scene; a ghost keeps only their meshes.
    std::vector<Ref<Renderer>> looks;
    for (const Ref<SceneObject>& object : drawn) {
        if (object)
            std::ranges::copy(object->GetComponentsInChildren<MeshRenderer>(Inactive::Include),
                              std::back_inserter(looks));
    }
    if (ghostMaterial) Graphics::DrawAhead(looks, *ghostMaterial);
}

void FlickingAssemblyBezierLineRenderer::OnDestroy() {
    // The ghost was created without a parent, so it would outlive this renderer if it were not
    // destroyed here.
    DestroyGhost();
}

std::optional<FlickingAssemblyBezierLineRenderer::Contact> FlickingAssemblyBezierLineRenderer::TryGetCollisionPoint() {
    // Cleared before any early return, so that a frame without a hit does not keep the landing of
    // the frame before.
    alignment = ItemFlickAlignment::INVALID;
    if (ghost == nullptr || objectAiming == nullptr || ghost->Rigidbody() == nullptr) return std::nullopt;
    const Ref<SceneObject> ghostObject = ghost->Owner();
    const Ref<DecorationObject> decoration = objectAiming->DecorationObject();
    const Quaternion held = objectAiming->Owner()->Rotation();
    // Starts from the rotation of the held item; otherwise the landing pose given to the ghost
    // last frame would carry over into this frame's sweeps.
    ghost->Rigidbody()->SetRotation(held);
    ghostObject->SetRotation(held);

    if (const auto override = ghostObject->GetComponentInChildren<ItemFlickTransformOverride>(Inactive::Include)) {
        // The ghost hangs under the held item's parent while the override is applied, so that a
        // pose relative to the parent comes out as it would for the item. It is then detached,
        // keeping the world pose it got.
        ghostObject->SetParent(objectAiming->Owner()->Parent(), Keep::WorldPose);
        override->ApplyOverride(TransformOverrideStage::InFlight);
        ghostObject->SetParent(nullptr, Keep::WorldPose);
    }

    // Every piece of the arc as it is drawn, down to its end: the end lies at the height of the plate, so a soft pull
    // often meets the plate or the foot of the cake only on the last piece.
    const std::vector<Vector3> arc = ArcPoints();
    std::optional<Contact> found;
    // The arc has one point more than it has segments, so i + 1 stays in range up to the last
    // segment. The search ends with the first segment that hits.
    for (int i = 0; i < smoothness && !found; ++i) {
        const Vector3 a = arc[size_t(i)], b = arc[size_t(i + 1)];
        const float length = Distance(a, b);
        // Two equal points give no direction, and dividing by their distance would spoil the ray.
        if (length <= 0) continue;
        const Ray ray{a, (b - a) / length};
        auto hit = ghost->SweepTest(ray, length);
        if (!hit) continue;
        // A hit between points 5 and 6 gives index 6; at smoothness 24 the arc is then drawn to 6
        // / 24 = 0.25, the end of that segment.
        found = Contact{*hit, i + 1, ray};

        Ref<PlacementObject> placement = hit->collider->GetComponentInParent<PlacementObject>();
        // This is where the ghost's origin stands at the moment of touching, not the point
        // touched, which is `hit->point`.
        Vector3 contact = ray.origin + ray.direction * hit->distance;
        Ray along = ray;
        if (!placement) {
            if (auto foot = SweepToFoot(contact, ray)) {
                std::tie(hit, along) = *foot;
                contact = along.origin + along.direction * hit->distance;
                placement = hit->collider->GetComponentInParent<PlacementObject>();
                // Only the hit is replaced. Index and ray still describe the first contact, so the
                // arc ends there while the particles move to the foot.
                found->hit = *hit;
            }
        }
        const Vector3 normal = ItemFlickObject::ALIGN_ON_ATTACH ? hit->normal : -along.direction;
        const Quaternion landing = decoration->GetAlignedRotation(normal, ghostObject->Rotation());
        // Turns about the point that touched, so that it stays on the surface.
        ghostObject->SetPosition(contact);
        // The touched point is noted in the ghost's own space before the turn. Say the ghost is at
        // (0, 1, 0), unrotated and unscaled, and touches (0, 0, 0): that is (0, -1, 0) locally. A
        // half turn about z carries it to (0, 2, 0), so the landing position shifts by (0, -2, 0)
        // to (0, -1, 0), and the same spot touches (0, 0, 0) again.
        const Vector3 touching = ghostObject->InverseTransformPoint(hit->point);
        ghostObject->SetRotation(landing);
        const Vector3 moved = ghostObject->TransformPoint(touching);
        alignment = ItemFlickAlignment(*hit, placement, contact + (hit->point - moved), landing);
    }
    return found;
}

std::optional<std::pair<RaycastHit, Ray>> FlickingAssemblyBezierLineRenderer::SweepToFoot(Vector3 contact,
                                                                                          const Ray& ray) {
    const Vector3 ahead(ray.direction.x, 0, ray.direction.z);
    // The ray has unit length, so an item falling almost straight down has next to no horizontal
    // part and gives no direction to search in.
    if (Length(ahead) < 1e-3f) return std::nullopt;
    // Half the item's width: a gap narrower than that is not seen from above.
    std::optional<Bounds> looks;
    for (const Ref<MeshRenderer>& look : ghost->Owner()->GetComponentsInChildren<MeshRenderer>()) {
        if (!looks)
            looks = look->WorldBounds();
        else
            looks->Encapsulate(look->WorldBounds());
    }
    const float reach = looks ? std::max(looks->size.x, looks->size.z) / 2 : 0;
    if (reach <= 0) return std::nullopt;
    // From half a width back, so that a ghost that already overlaps the cake, tucked under its bulge, meets it too.
    const Vector3 direction = Normalized(ahead);
    // For looks 0.2 by 0.3 wide the reach is 0.15: the sweep starts 0.15 behind the contact and
    // runs 0.3, ending 0.15 beyond it.
    const Ray forward{contact + Vector3(0, FootLift, 0) - direction * reach, direction};
    const auto hit = ghost->SweepTest(forward, 2 * reach);
    // Anything but a placement object counts as no foot, and the caller then keeps its first hit.
    if (!hit || !hit->collider->GetComponentInParent<PlacementObject>()) return std::nullopt;
    return std::pair{*hit, forward};
}

void FlickingAssemblyBezierLineRenderer::UpdateCollisionPoint() {
    const auto contact = TryGetCollisionPoint();
    if (ghost == nullptr) return;
    const Ref<SceneObject> ghostObject = ghost->Owner();
    if (contact) {
        if (particleSystem != nullptr) {
            particleSystem->Owner()->SetPosition(contact->hit.point);
            if (!particleSystem->IsEmitting() && canDisplayParticleSystem) particleSystem->Play();
        }
        SetLineRendererSize(float(contact->index) / float(smoothness));
        if (!ghostObject->ActiveSelf()) {
            ghostObject->SetActive(true);
            OnGhostVisibilityChanged.Dispatch(true);
        }
        ghost->Rigidbody()->SetPosition(alignment.Position());
        ghost->Rigidbody()->SetRotation(alignment.Rotation());
        ghostObject->SetPose(alignment.Position(), alignment.Rotation());
    } else {
        if (particleSystem != nullptr && particleSystem->IsEmitting()) particleSystem->Stop();
        // Without a contact the whole arc is shown, undoing the shortening of an earlier frame.
        SetLineRendererSize(1);
        if (ghostObject->ActiveSelf()) {
            // Sent while the ghost is still active, the same order as in StopAiming.
            OnGhostVisibilityChanged.Dispatch(false);
            ghostObject->SetActive(false);
        }
    }
}

void FlickingAssemblyBezierLineRenderer::OnLateUpdate() {
    if (checkForImpactPosition) UpdateCollisionPoint();
}

}
