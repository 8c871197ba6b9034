#pragma once

#include "engine/physics/Contacts.h"
#include "game/minigames/building/stacking/StackingButterCreamLayer.h"
#include "game/minigames/core/targets/StackableObject.h"

namespace Corvane::Project {

class PhysicsBody;

/// Marks where in a platform the dropped layers go.
class StackAnchorRoot : public Component {};

/// What the stacking game adds to each thing it stacks: its landing or its tumble, and its buttercream.
class StackingLayer : public Component, public IContactListener {
public:
    enum class DropQuality { None, Good, Bad };

    // Times are in seconds.
    static constexpr float GRID_TOLERANCE = 0.05f;
    static constexpr float TIME_UNTIL_AFFECT_CAMERA = 0.3f;
    static constexpr float POST_GOOD_DROP_DELAY = 0.25f;
    static constexpr float BAD_DROP_DURATION = 1;
    static constexpr float BAD_STACK_DROP_FORCE = 100, DISPOSE_FORCE = 100, DISPOSE_TORQUE = 10;

    /// The one on the stackable's object, which is added if need be.
    static Ref<StackingLayer> Of(const IStackableObject& stackable);

    void Initialize(Ref<IStackingCakesConfig> config, const StackingLayerConfig& setting);
    /// Only its very middle meets the table, so a fallen layer sinks half in. `splat` may be empty.
    void SetBadLayerSplatReferences(Ref<Collider> tabletop, Ref<Collider> stop, Ref<SceneObject> splat);
    void SetIgnoredCollider(const Ref<Collider>& collider);
    /// For the layers that are dropped without the player.
    void SetFastStacking(bool value) { useFastStacking = value; }

    Steps GoodDropEnumerator(Ref<Engine::Rigidbody> attachedRigidbody, Vector3 offset);
    Steps BadDropEnumerator(Vector3 offset);

    /// Round its enabled colliders.
    std::optional<Bounds> GetLayerBounds() const;
    /// Made on the first call, at the size that the buttercream has earned by then.
    Ref<MeshCollider> GetRaycastDropTargetingCollider();
    float TargetAreaRadius() const;
    bool IsDropped() const { return dropQuality != DropQuality::None; }
    DropQuality DropResult() const { return dropQuality; }
    bool ShouldContributeToCamera() const;
    float Height() const { return stackableObject->Height(); }
    bool RaycastDropTargeted() const { return stackableObject->RaycastDropTargeted(); }
    Ref<Engine::Rigidbody> Rigidbody() const;
    const StackingLayerConfig& LayerConfig() const { return layerConfig; }

    // Buttercream. Points are in cells of the grid.

    void BuildGrid();
    /// Paints up to the point that was hit, and gives that point; nothing if no buttercream surface was hit.
    std::optional<Vector2> AddButterCream(const Ref<SceneObject>& hitObject, Vector3 hitPoint,
                                          std::optional<Vector2> previousPosition);
    void DrawBrush(Vector2 from, Vector2 to);
    void ResetSurface();
    void UpdateTexture();
    Vector2 GetTextureCoordinatesFromNormalized(Vector2 point) const { return point * float(gridSize); }
    /// 1 for a layer that takes none. It can pass 1.
    float FillPercentage() const;
    const Ref<StackingButterCreamLayer>& ButterCreamLayer() const { return butterCreamLayer; }
    const Ref<Texture>& ButterCreamTexture() const { return butterCreamTexture; }
    /// Empty until the grid is built.
    std::span<const Color32> CurrentShape() const { return nativeCurrentShape; }
    int GridSize() const { return gridSize; }

private:
    void OnFixedUpdate() override;
    void OnDestroy() override { goodDropSequence.Kill(); }
    void OnCollisionEnter(const Collision& collision) override;
    void SetupCenterSphereCollider();
    void GoodDropPhysicsOperations(Ref<Engine::Rigidbody> attachedRigidbody, Vector3 offset);
    void SpawnDropParticles(Vector3 position) const;
    void Tumble() const;

    Ref<IStackableObject> stackableObject;
    Ref<PhysicsBody> physicsBody;
    Ref<StackingButterCreamLayer> butterCreamLayer;
    Ref<IStackingCakesConfig> stackingGameConfig;
    StackingLayerConfig layerConfig;

    DropQuality dropQuality = DropQuality::None;
    float dropTime = -Infinity;
    bool useFastStacking = false;
    Sequence goodDropSequence;
    Ref<MeshCollider> raycastDropTargetCollider;

    /// How far it missed by, which is how hard it is thrown off.
    Vector3 disposeVector;
    bool hasCollided = false;
    Ref<Collider> stopCollider, tabletopCollider;
    float counterTopHeight = 0;
    Ref<SceneObject> splatParticleObject;

    int gridSize = 0, filledCount = 0, gridMaxCount = 0;
    std::vector<Color32> nativeCurrentShape;
    Ref<Texture> butterCreamTexture;
};

}
