#pragma once

#include "engine/render/LineRenderer.h"
#include "framework/assets/NamedTemplates.h"
#include "game/minigames/building/flicking/ItemFlick.h"

namespace Corvane::Engine {
class BezierSpline;
class ParticleSystem;
}

namespace Corvane::Project {

/// A see-through copy of an item that is swept along the arc to find where the item would land. It keeps only its
/// looks and its solid colliders.
class ItemFlickGhost : public Component {
public:
    static void Reflect(TypeBuilder<ItemFlickGhost>& type);

    static Ref<ItemFlickGhost> Create(const Ref<ItemFlickObject>& item, const Ref<Material>& material,
                                      std::string_view suffix);
    /// Places the ghost at the ray's origin, turned as the item would fly, and sweeps it along the ray.
    std::optional<RaycastHit> SweepTest(const Ray& ray, float maxDistance);

    /// A new ghost is active, copying the item on the fork; an inactive one is switched on for the sweep only.
    const Ref<Engine::Rigidbody>& Rigidbody() const { return rigidbody; }
    const Ref<ItemFlickObject>& Original() const { return originalItemFlickObject; }

private:
    Ref<Engine::Rigidbody> rigidbody;
    Ref<ItemFlickObject> originalItemFlickObject;
    Ref<ItemFlickTransformOverride> transformOverride;
};

/// Draws the arc that the held item will fly along, up to where it first touches something, and shows a ghost of the
/// item there in the pose in which it would land.
class FlickingAssemblyBezierLineRenderer : public LineRenderer, public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<FlickingAssemblyBezierLineRenderer>& type);

    void StartAiming(const Ref<ItemFlickObject>& item);
    void StopAiming();
    bool IsAiming() const { return checkForImpactPosition; }

    struct Contact {
        RaycastHit hit;
        /// The segment that met it, from 1: the arc is drawn to `index` / smoothness.
        int index = -1;
        Ray ray;
    };
    /// The first contact along the swept arc, which also sets `Alignment`.
    std::optional<Contact> TryGetCollisionPoint();
    /// One frame of the search and its display.
    void UpdateCollisionPoint();
    void SetLineRendererSize(float normalizedLength) { sampleRangeEnd = normalizedLength; }

    /// The arc's point at `t` in 0..1.
    Vector3 ArcPoint(float t) const;
    /// Its points at 0, 1/n, ..., 1, n being the smoothness.
    std::vector<Vector3> ArcPoints() const;
    Shape GetShape(const View& view) override;
    int Smoothness() const { return smoothness; }
    float DrawnEnd() const { return sampleRangeEnd; }
    const ItemFlickAlignment& Alignment() const { return alignment; }
    const Ref<ItemFlickGhost>& Ghost() const { return ghost; }

    SafeEvent<bool> OnGhostVisibilityChanged;

    /// The ghost of every decoration that may be flicked, as it is shown while aiming: of each mesh drawn ahead.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;

private:
    void OnLateUpdate() override;
    void OnDestroy() override;
    void CreateGhost();
    void DestroyGhost();
    /// An item that comes down beside the cake, close enough that it is seen touching its foot, lands on that foot:
    /// the ghost, placed where it met something else, is swept along the ground the way it flew, from half its width
    /// before that place to half its width beyond. What it meets there, and the way it went, if that is a place for it.
    std::optional<std::pair<RaycastHit, Ray>> SweepToFoot(Vector3 contact, const Ray& ray);

    /// How far above the ground the sweep to the foot starts, clear of it.
    static constexpr float FootLift = 0.01f;

    Ref<BezierSpline> spline;
    /// The arc's sample count.
    int smoothness = 24;
    float sampleRangeStart = 0, sampleRangeEnd = 1;
    Ref<ParticleSystem> particleSystem;
    bool canDisplayParticleSystem = false;
    Ref<Material> ghostMaterial;
    bool checkForImpactPosition = false;
    Ref<ItemFlickObject> objectAiming;
    Ref<ItemFlickGhost> ghost;
    ItemFlickAlignment alignment;
};

}
