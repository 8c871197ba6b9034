#pragma once

#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/targets/AssemblyTarget.h"

namespace Corvane::Project {

/// The plain thing to paint and to decorate.
class PaintableAssemblyTarget : public PlacementObject, public IPaintingTarget, public IAssemblyTarget {
public:
    /// How many levels below its own decorations are stored with a target.
    static constexpr int AttachmentDepth = 5;

    static void Reflect(TypeBuilder<PaintableAssemblyTarget>& type);

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }
    Ref<SceneObject> PaintableGameObject() const override { return paintableGameObject; }
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override {
        return GetChildrenRecursive(AttachmentDepth);
    }

private:
    Ref<ReferenceId> referenceId;
    Ref<SceneObject> paintableGameObject;
};

}
