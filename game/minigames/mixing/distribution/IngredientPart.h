#pragma once

#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/mixing/distribution/DistributionData.h"

namespace Corvane::Engine {
class BoxCollider;
class Material;
class Mesh;
class MeshRenderer;
class Rigidbody;
}

namespace Corvane::Project {

class IngredientPartInteractiveObject;
class PhysicsConfig;

/// A bar of one ingredient, or a piece cut from one. Lengths are in whole bars; a bar's spoiled stretches are measured
/// from its left end and drawn by its material.
class IngredientPart : public Component {
public:
    static void Reflect(TypeBuilder<IngredientPart>& type);

    static constexpr int BAD_PARTS_SHADER_ENTRIES_COUNT = 2;
    static constexpr const char* BAD_PARTS_SHADER_START = "_DirtyStart";
    static constexpr const char* BAD_PARTS_SHADER_END = "_DirtyEnd";
    /// Where along the visual's mesh a bar begins, and how many bar lengths one unit of it holds.
    static constexpr const char* BAR_START_SHADER = "_BarStart";
    static constexpr const char* BAR_SCALE_SHADER = "_BarScale";

    /// A whole bar, one long, which no mixer takes until it is cut.
    void InitializeThroughSpawn(Ref<IngredientPartID> id, std::vector<BadPart> badParts);
    /// A piece: `visual` shows the stretch `span` of the bar's mesh, in the mesh's own x. It is pushed away.
    void InitializeThroughCutting(Ref<SceneObject> visual, Ref<IngredientPartID> id, Vector2 span, float totalFill,
                                  std::vector<BadPart> badParts, Vector3 forceDirection);
    void Initialize(float length, std::vector<BadPart> badParts);

    const Ref<Material>& Material() const { return material; }
    float Length() const { return length; }
    float BadPartsLength() const { return badPartsLength; }
    bool IsMixable() const { return isMixable; }
    const std::vector<BadPart>& BadParts() const { return badParts; }
    const Ref<IngredientPartInteractiveObject>& InteractiveObject() const { return interactiveObject; }
    const Ref<IngredientPartID>& PartID() const { return partID; }
    /// The stretch of the bar's mesh that this shows, from its left end to its right, in the mesh's x.
    Vector2 VisualSpan() const { return visualSpan; }
    /// What shows it, with the box that the knife finds.
    const Ref<SceneObject>& Visual() const { return visual; }

private:
    Ref<SceneObject> AddVisual(Ref<SceneObject> given);
    void AddColliderToVisual();
    Ref<Engine::Material> GetBadPartsMaterial(const Ref<MeshRenderer>& renderer) const;
    void SetBadPartsLength();

    Ref<IngredientPartInteractiveObject> interactiveObject;
    float cuttingForce = 0.5f;

    std::vector<BadPart> badParts;
    Ref<Engine::Material> material;
    float length = 0, badPartsLength = 0;
    bool isMixable = false;
    Ref<IngredientPartID> partID;
    Ref<SceneObject> visual;
    Vector2 visualSpan{0, 1};
};

class IngredientDistributionInteractionController;

/// The hold on a bar or a piece: it follows the finger in the table's plane, and is thrown with its speed when let go.
class IngredientPartInteractiveObject : public InteractiveObject {
public:
    static void Reflect(TypeBuilder<IngredientPartInteractiveObject>& type);

    /// The heights it can be held at.
    static constexpr float HEIGHT_MINIMUM = 0, HEIGHT_MAXIMUM = 1;

    bool IsInteractable() const override { return true; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;

    /// Off: the body follows code, and the finger's ray passes through it.
    void EnablePhysics(bool enable);
    void EnableColliders(bool enable);
    const Ref<Engine::Rigidbody>& Rigidbody() const { return rigidbody; }
    const Ref<BoxCollider>& InteractionCollider() const { return interactionCollider; }
    bool IsHeld() const { return isHeld; }

private:
    void OnStart() override;
    void GatherColliders();

    Ref<PhysicsConfig> physicsConfig;
    Ref<Engine::Rigidbody> rigidbody;
    Ref<BoxCollider> interactionCollider;
    std::vector<Ref<BoxCollider>> colliders;
    Vector3 velocity;
    bool isHeld = false, hasStarted = false;
};

}
