/*
 * Finds layers by id and keeps a generated cake's parts together through assembly.
 * PrePrepareForAssembly notes the local pose of the targets below the cake, and SetTargetActive
 * later puts them back under it in those poses. The notes must therefore be taken before assembly
 * moves the parts.
 */
#include "game/minigames/core/cakes/GeneratedCake.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

Ref<IGeneratedCakeLayer> GetLayerWithCakeId(ICakeLayerCollection& cake, const Ref<ReferenceId>& id) {
    for (const auto& layer : cake.CakeLayers()) {
        if (layer && layer->GetReferenceId() == id) return layer;
    }
    return nullptr;
}

void GeneratedCake::Reflect(TypeBuilder<GeneratedCake>& type) {
    type.Base<Component>().Field("referenceId", &GeneratedCake::referenceId);
}

void GeneratedCake::PrePrepareForAssembly() {
    for (const auto& target : GetChildAssemblyTargets(*this)) {
        // If it were noted, SetTargetActive would try to make the cake its own child.
        if (target == this) continue;
        // Dropping the earlier entry means that preparing twice leaves one note for the target,
        // with the newest pose.
        std::erase_if(assemblyTargetToOriginalTransform, [&](const auto& entry) { return entry.first == target; });
        assemblyTargetToOriginalTransform.emplace_back(target, SerializedTransform(target->TargetGameObject()));
    }
}

void GeneratedCake::SetTargetActive(bool active) {
    Owner()->SetActive(active);
    for (const auto& [target, pose] : assemblyTargetToOriginalTransform) {
        // A target may be gone by now, as the notes outlive it.
        if (!target) continue;
        const Ref<SceneObject> object = target->TargetGameObject();
        object->SetActive(active);
        object->SetParent(Owner());
        // Follows SetParent, which could otherwise alter the local pose.
        pose.ApplyToLocalTransform(object);
    }
}

std::vector<Ref<PlacementObject>> GeneratedCake::GetAttachedPlacementObjects() {
    std::vector<Ref<PlacementObject>> attached;
    for (const auto& layer : cakeLayers) {
        if (layer) std::ranges::copy(layer->GetAttachedPlacementObjects(), std::back_inserter(attached));
    }
    return attached;
}

}
