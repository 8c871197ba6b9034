#pragma once

#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/storage/SerializedTransform.h"
#include "game/minigames/core/targets/AssemblyTarget.h"

namespace Corvane::Project {

class IGeneratedCakeLayer : public virtual IIdentifiable, public IAssemblyTarget {
public:
    virtual float Height() const = 0;
    /// Takes its final shape and, unless the layers are aligned, its place on the previous one, if there is one.
    virtual void ApplyProperties(Ref<IGeneratedCakeLayer> previousCakeLayer, bool shouldAlignLayers,
                                 float layerOffset) = 0;
};

class ICakeLayerCollection {
public:
    virtual ~ICakeLayerCollection() = default;
    /// From the bottom up.
    virtual std::vector<Ref<IGeneratedCakeLayer>>& CakeLayers() = 0;
};

/// Empty if no layer carries the id.
Ref<IGeneratedCakeLayer> GetLayerWithCakeId(ICakeLayerCollection& cake, const Ref<ReferenceId>& id);

/// The layers that one mixing step made.
class GeneratedCake : public Component, public ICakeLayerCollection, public IAssemblyTarget {
public:
    static void Reflect(TypeBuilder<GeneratedCake>& type);

    std::vector<Ref<IGeneratedCakeLayer>>& CakeLayers() override { return cakeLayers; }
    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

    /// Remembers where the targets below it are.
    void PrePrepareForAssembly() override;
    /// Also gathers those targets back in.
    void SetTargetActive(bool active) override;
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override;

private:
    Ref<ReferenceId> referenceId;
    std::vector<Ref<IGeneratedCakeLayer>> cakeLayers;
    std::vector<std::pair<Ref<IAssemblyTarget>, SerializedTransform>> assemblyTargetToOriginalTransform;
};

class CakePhysics : public PhysicsBody {};

}
