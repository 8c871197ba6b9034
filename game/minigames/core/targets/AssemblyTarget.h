#pragma once

#include "game/minigames/core/references/Identifiable.h"

// How a later mini-game works on what an earlier one made, without knowing its kind.
namespace Corvane::Project {

class PlacementObject;

/// Something that decorations are placed on, and that is shown and hidden as a unit.
class IAssemblyTarget : public virtual IReferenceableComponent {
public:
    /// What is moved and shown, and what rebuilt decorations go under.
    virtual Ref<SceneObject> TargetGameObject() const { return GetSceneObject(); }
    /// Every target of a scene gets the first before any gets the second.
    virtual void PrePrepareForAssembly() {}
    virtual void PostPrepareForAssembly() {}
    virtual void SetTargetActive(bool active) { TargetGameObject()->SetActive(active); }
    /// The decorations on it, to be stored.
    virtual std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() = 0;
};

/// The active targets on its object and below, itself included, depth first.
inline std::vector<Ref<IAssemblyTarget>> GetChildAssemblyTargets(const IAssemblyTarget& target) {
    return target.GetSceneObject()->GetComponentsInChildren<IAssemblyTarget>();
}

class IPaintingTarget : public virtual IReferenceableComponent {
public:
    /// What the painting game shows and puts on its turntable.
    virtual Ref<SceneObject> RootGameObject() const { return GetSceneObject(); }
    /// What carries the surface, and gets the paint component.
    virtual Ref<SceneObject> PaintableGameObject() const = 0;
    /// Just before the paint component is set up.
    virtual void PrepareForPainting() {}
};

}
