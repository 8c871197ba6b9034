/*
 * Builds a decoration from its config and gathers the parts it is handled by.
 * InitializeWithConfiguration instantiates the visual and passes it to ApplyVisual, which poses it
 * and lists the solid colliders and the renderers under the visual's root.
 * GenerateInteractionColliders then turns those lists, or one box or sphere around them, into
 * triggers on the interactive layer. A later ApplyVisual swaps the look and repeats the gathering,
 * so the lists follow the current visual, while bounds once cached by InteractionBounds stay.
 */
#include "game/minigames/decorating/objects/DecorationObject.h"

#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/minigames/decorating/effects/DecorationEffects.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObjectLerper.h"
#include "game/minigames/decorating/objects/DecorationSetup.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"

namespace Corvane::Project {
namespace {

// The trigger gets a child object of its own, so it can have another layer than the solid parts
// and can be destroyed without touching them. As a trigger it is also left out when ApplyVisual
// next lists the solid colliders.
template <class T> Ref<T> AddPickTrigger(const Ref<SceneObject>& parent, FunctionRef<void(T&)> shape) {
    const auto object = SceneObject::Create("Interaction Collider", parent);
    object->SetLayer(InteractiveLayer);
    return object->AddComponent<T>([&](T& collider) {
        collider.isTrigger = true;
        shape(collider);
    });
}

}

void DecorationObject::Reflect(TypeBuilder<DecorationObject>& type) {
    type.Base<PlacementObject>().Field("decorationConfig", &DecorationObject::decorationConfig).Required();
}

void DecorationObject::InitializeWithConfiguration(Ref<Project::DecorationConfig> config) {
    if (isInitialized) return;
    // ApplyVisual and ApplyRigidbodyConfiguration read the config through this field, so it is set
    // before them.
    decorationConfig = config;
    isPlaceable = config->isPlaceable;
    const Ref<SceneObject> original = config->VisualPrefab();
    ApplyVisual(original ? Instantiate(original, Owner()) : nullptr, false, false);
    ApplyRigidbodyConfiguration();
    DecorationSpawnEvent.Dispatch();
    // Comes after ApplyRigidbodyConfiguration, which makes the body handed over here.
    lerper = GetOrAddComponent<DecorationObjectLerper>(Owner());
    lerper->SetRigidBody(Rigidbody());
    isInitialized = true;
}

void DecorationObject::ApplyVisual(Ref<SceneObject> visual, bool isVisualLink, bool instanceVisual) {
    if (visual) {
        // The look it wore from its template, until an earlier step made its own, goes out of sight; its colliders
        // stay, so that it moves and lands as before.
        if (visualRoot && visualRoot != Owner() && visualRoot != visual) {
            for (const Ref<Renderer>& worn : visualRoot->GetComponentsInChildren<Renderer>(Inactive::Include))
                worn->SetEnabled(false);
        }
        visualRoot = visual;
        visual->SetParent(Owner());
        const auto pose = decorationConfig->overrideVisualTransform ? decorationConfig->visualTransformOverride
                                                                    : SerializedTransform();
        visual->SetLocalPosition(pose.position);
        visual->SetLocalEuler(pose.eulerAngles);
        // Multiplies the visual's own scale instead of replacing it: a prefab at 2 with a pose
        // scale of 0.5 ends at 1.
        visual->SetLocalScale(visual->LocalScale() * pose.scale);
        decorationSetup = visual->GetComponent<DecorationSetup>();
        if (const auto effects = visual->GetComponent<DecorationEffectManager>()) effects->ConfigureEffects(this);
        if (decorationConfig->applyItemFlickConfig)
            decorationConfig->itemFlickTransformOverrideConfig.SetupTransformOverride(Owner());
        // Done before the lists are gathered below, so that the additional visual's colliders and
        // renderers are in them.
        ApplyAdditionalVisual(visual);
    }
    if (isVisualLink) {
        visualLink = visual ? visual->GetComponent<IIdentifiable>() : nullptr;
        isInstanceVisual = instanceVisual;
    }

    // Until a visual has been given, the object itself serves as the root.
    if (!visualRoot) visualRoot = Owner();
    colliders = visualRoot->GetComponentsInChildren<Collider>();
    std::erase_if(colliders, [](const Ref<Collider>& collider) { return collider->isTrigger; });
    renderers = visualRoot->GetComponentsInChildren<Renderer>();
    CacheSnappingPoints();
    GenerateInteractionColliders();
}

void DecorationObject::ApplyAdditionalVisual(const Ref<SceneObject>& visual) {
    if (!decorationConfig->additionalVisualPrefab.IsValid()) return;
    // Made once; when the visual changes, the same instance is hung under the new one.
    if (!additionalVisualInstance)
        additionalVisualInstance = Instantiate(decorationConfig->additionalVisualPrefab.Get(), visual);
    additionalVisualInstance->SetParent(visual);
    ResetLocal(additionalVisualInstance);
}

void DecorationObject::CacheSnappingPoints() {
    snappingPoints = GetComponentsInChildren<SnappingPoint>();
}

void DecorationObject::SetRenderersEnabled(bool enable) {
    // Before the first ApplyVisual the list has not been filled, so the renderers are looked up on
    // the spot.
    if (!visualRoot) renderers = GetComponentsInChildren<Renderer>();
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetEnabled(enable);
    }
}

void DecorationObject::GenerateInteractionColliders() {
    // Empties the list and destroys each trigger's whole child object, so that repeated calls
    // don't pile up triggers.
    for (const Ref<Collider>& old : std::exchange(interactionColliders, {})) {
        if (old) Destroy(old->Owner());
    }

    using enum DecorationConfig::InteractionColliderGenerationMethod;
    const auto method = decorationConfig->interactionGenerationMethod;
    // With two solid colliders and three mesh renderers, Colliders gives two boxes, Renderers
    // three and Both five. Renderers without a mesh get none.
    if (method == Both || method == Colliders) {
        for (const Ref<Collider>& solid : colliders) AddPickBox(solid->Owner(), solid->LocalBounds());
    }
    if (method == Both || method == Renderers) {
        for (const Ref<Renderer>& renderer : renderers) {
            const auto drawn = renderer.As<MeshRenderer>();
            if (drawn && drawn->mesh) AddPickBox(drawn->Owner(), drawn->mesh->LocalBounds());
        }
    }
    if (method == SingleBoundingBoxBoth) AddPickBox(Owner(), InteractionBounds());
    // Box and Radius take only their centre from the bounds; the size comes from the config.
    if (method == Box) AddPickBox(Owner(), {InteractionBounds().center, decorationConfig->boxSize});
    if (method == Radius) {
        interactionColliders.push_back(AddPickTrigger<SphereCollider>(Owner(), [&](SphereCollider& sphere) {
            sphere.center = InteractionBounds().center;
            sphere.radius = decorationConfig->interactionRadius;
        }));
    }
}

void DecorationObject::AddPickBox(const Ref<SceneObject>& parent, const Bounds& box) {
    // Sized after its creation, at which a box of no size would fit itself.
    const auto trigger = AddPickTrigger<BoxCollider>(parent, [](BoxCollider&) {});
    trigger->center = box.center;
    trigger->size = box.size;
    interactionColliders.push_back(trigger);
}

const Bounds& DecorationObject::InteractionBounds() {
    if (localInteractionBounds) return *localInteractionBounds;
    std::optional<Bounds> world;
    // The first part seeds the box, so the world's origin is not drawn in: parts from 2 to 3 and
    // from 5 to 6 along x give 2 to 6, not 0 to 6. With no parts at all, a default Bounds is
    // cached.
    const auto include = [&](const Bounds& bounds) { world ? world->Encapsulate(bounds) : void(world = bounds); };
    for (const Ref<Collider>& collider : colliders) include(collider->WorldBounds());
    for (const Ref<Renderer>& renderer : renderers) include(renderer->WorldBounds());
    return localInteractionBounds.emplace(world ? WorldToLocalBounds(Owner(), *world) : Bounds());
}

bool DecorationObject::TryDispatchRevealEvent() {
    // Asked before the dispatch, because a listener may unsubscribe while it is being called.
    const bool heard = RevealEvent.HasListeners();
    RevealEvent.Dispatch();
    return heard;
}

}
