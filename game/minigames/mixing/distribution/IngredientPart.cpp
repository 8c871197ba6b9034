/*
 * Sets up bars and pieces, and moves them between hand and physics. Both ways of initializing
 * store the lengths first, then attach a visual, box it for picking and give its renderer a
 * material copy with the spoiled stretches written in. Only a piece made by cutting becomes
 * mixable. The interactive object turns physics off on a grab, tracks the speed while held and
 * gives that speed to the body on release.
 */
#include "game/minigames/mixing/distribution/IngredientPart.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/geometry/MeshSlab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/mixing/distribution/DistributionInteractionController.h"

namespace Corvane::Project {

void IngredientPart::Reflect(TypeBuilder<IngredientPart>& type) {
    type.Base<Component>().Field("interactiveObject", &IngredientPart::interactiveObject).Required();
    type.Field("cuttingForce", &IngredientPart::cuttingForce);
}

void IngredientPart::InitializeThroughSpawn(Ref<IngredientPartID> id, std::vector<BadPart> parts) {
    partID = std::move(id);
    // Must come before GetBadPartsMaterial, which reads both the length and the bad parts stored
    // here.
    Initialize(1, std::move(parts));
    AddVisual(Instantiate(partID->VisualPrefab(), Owner()));
    // Measured on the mesh itself, before any scaling: a mesh from -0.5 to 0.5 gives the span
    // {-0.5, 0.5}.
    const Bounds bounds = visual->GetComponentInChildren<MeshRenderer>()->mesh->LocalBounds();
    visualSpan = {bounds.Min().x, bounds.Max().x};
    AddColliderToVisual();
    const Ref<MeshRenderer> renderer = Owner()->GetComponentInChildren<MeshRenderer>();
    material = GetBadPartsMaterial(renderer);
    renderer->SetSharedMaterial(material);
    isMixable = false;
}

void IngredientPart::InitializeThroughCutting(Ref<SceneObject> givenVisual, Ref<IngredientPartID> id, Vector2 span,
                                              float totalFill, std::vector<BadPart> parts, Vector3 forceDirection) {
    partID = std::move(id);
    // The span is handed in rather than measured, as it is a stretch of the whole bar's mesh and
    // has to stay in those coordinates for the shader.
    visualSpan = span;
    Initialize(totalFill, std::move(parts));
    AddVisual(std::move(givenVisual));
    AddColliderToVisual();
    const Ref<MeshRenderer> renderer = Owner()->GetComponentInChildren<MeshRenderer>();
    material = GetBadPartsMaterial(renderer);
    renderer->SetSharedMaterial(material);
    // An impulse acts at once: for a direction of length one, the speed changes by cuttingForce
    // divided by the body's mass.
    if (const Ref<Engine::Rigidbody> body = interactiveObject->Rigidbody())
        body->AddForce(forceDirection * cuttingForce, ForceMode::Impulse);
    isMixable = true;
}

void IngredientPart::Initialize(float newLength, std::vector<BadPart> parts) {
    length = newLength;
    badParts = std::move(parts);
    SetBadPartsLength();
}

void IngredientPart::SetBadPartsLength() {
    badPartsLength = 0;
    for (const BadPart& part : badParts) badPartsLength += part.Length();
}

Ref<SceneObject> IngredientPart::AddVisual(Ref<SceneObject> given) {
    visual = std::move(given);
    return visual;
}

void IngredientPart::AddColliderToVisual() {
    const Ref<BoxCollider> box = visual->AddComponent<BoxCollider>();
    const Ref<BoxCollider>& picked = interactiveObject->InteractionCollider();
    if (!picked) return;
    // The box that the finger picks is the visual's, seen from the bar.
    const Vector3 scale = visual->LocalScale();
    // With the visual at x 1, scaled by 2, a box centred on 0.5 ends up centred on 2. The size
    // takes the absolute value so that a mirrored visual, with a negative scale, still gets a
    // positive box.
    picked->center = visual->LocalPosition() + box->center * scale;
    picked->size = glm::abs(box->size * scale);
}

Ref<Material> IngredientPart::GetBadPartsMaterial(const Ref<MeshRenderer>& renderer) const {
    // Works on a copy, since writing to the shared material would change the look of everything
    // else that uses it.
    const Ref<Engine::Material> copy = renderer->SharedMaterial()->Copy();
    // Runs over at least the shader's two entries, so unused ones are set to 0 and keep nothing
    // from the copied material. One bad part fills entry 0 and blanks entry 1.
    for (int i = 0; i < std::max<int>(std::ssize(badParts), BAD_PARTS_SHADER_ENTRIES_COUNT); ++i) {
        const bool isBad = i < std::ssize(badParts);
        copy->SetFloat(fmt::format("{}{}", BAD_PARTS_SHADER_START, i), isBad ? badParts[i].Start() : 0);
        copy->SetFloat(fmt::format("{}{}", BAD_PARTS_SHADER_END, i), isBad ? badParts[i].End() : 0);
    }
    copy->SetFloat(BAR_START_SHADER, visualSpan.x);
    // A whole bar of length 1 over 2 mesh units gives 0.5, and so does a half piece of 0.5 over 1
    // unit, so the marks keep their scale after a cut. The small floor prevents division by zero
    // for an empty span.
    copy->SetFloat(BAR_SCALE_SHADER, length / std::max(visualSpan.y - visualSpan.x, 1e-6f));
    return copy;
}

void IngredientPartInteractiveObject::Reflect(TypeBuilder<IngredientPartInteractiveObject>& type) {
    using Self = IngredientPartInteractiveObject;
    type.Base<InteractiveObject>().Field("physicsConfig", &Self::physicsConfig).Required();
    type.Field("rigidbody", &Self::rigidbody).Required().Field("interactionCollider", &Self::interactionCollider);
}

void IngredientPartInteractiveObject::OnStart() {
    physicsConfig->ApplyToRigidbody(rigidbody);
    GatherColliders();
}

// Here hasStarted means that the list has been filled, which EnableColliders may bring about
// before OnStart. OnStart gathers again and so picks up boxes added in between.
void IngredientPartInteractiveObject::GatherColliders() {
    colliders = Owner()->GetComponentsInChildren<BoxCollider>(Inactive::Include);
    hasStarted = true;
}

void IngredientPartInteractiveObject::EnablePhysics(bool enable) {
    EnableColliders(enable);
    rigidbody->isKinematic = !enable;
}

void IngredientPartInteractiveObject::EnableColliders(bool enable) {
    if (!hasStarted) GatherColliders();
    for (const Ref<BoxCollider>& collider : colliders) {
        if (collider) collider->SetEnabled(enable);
    }
}

void IngredientPartInteractiveObject::OnObjectGrabbed(Ref<InteractionController>, Vector2) {
    isHeld = true;
    // A grab let go without any move then drops the part with no leftover speed.
    velocity = {};
    EnablePhysics(false);
}

void IngredientPartInteractiveObject::OnObjectMoved(Ref<InteractionController> controller, Vector2) {
    const auto distribution = controller.As<IngredientDistributionInteractionController>();
    if (!distribution) return;
    Vector3 target = distribution->GetInteractionPlanePosition();
    target.y = Clamp(target.y, HEIGHT_MINIMUM, HEIGHT_MAXIMUM);
    const float seconds = Time::Delta();
    // Only the latest move counts: 0.1 units in 0.02 s is a speed of 5. The target is already
    // clamped, so pushing against a height limit adds no vertical speed, and a frame of zero
    // length keeps the previous value.
    if (seconds > 0) velocity = (target - Owner()->Position()) / seconds;
    Owner()->SetPosition(target);
}

void IngredientPartInteractiveObject::OnObjectReleased(Ref<InteractionController>, Vector2) {
    isHeld = false;
    // Physics comes back before the speed is set, because a kinematic body follows code and not
    // its velocity.
    EnablePhysics(true);
    rigidbody->SetVelocity(velocity);
}

}
