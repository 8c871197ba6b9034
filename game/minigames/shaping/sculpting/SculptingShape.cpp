/*
 * Registers the data of sculptable pieces for reflection and works out how a piece's entries turn
 * into vertex keys. Entries are listed in mesh order with the reference mesh first, while keys go
 * by interpolation point, so a place in the list is not a place among the keys. The key count and
 * the key index both go by the contribute flag and have to agree, since the count sizes what the
 * index addresses.
 */
#include "game/minigames/shaping/sculpting/SculptingShape.h"

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Corvane::Project {

void SculptingShapeMesh::Reflect(TypeBuilder<SculptingShapeMesh>& type) {
    type.Field("contribute", &SculptingShapeMesh::contribute)
        .Field("interpolationPoint", &SculptingShapeMesh::interpolationPoint);
}

void SculptMaterialConfig::Reflect(TypeBuilder<SculptMaterialConfig>& type) {
    using Self = SculptMaterialConfig;
    type.Field("material", &Self::material)
        .Field("isColorized", &Self::isColorized)
        .Field("colorSlot", &Self::colorSlot)
        .Field("applyMixConsistency", &Self::applyMixConsistency)
        .Field("mixRecipeIndex", &Self::mixRecipeIndex);
}

void SculptingShape::Reflect(TypeBuilder<SculptingShape>& type) {
    using Self = SculptingShape;
    type.Base<EnumItem>()
        .Field("referenceMesh", &Self::referenceMesh)
        .Required()
        .Field("uvReferenceMesh", &Self::uvReferenceMesh)
        .Required()
        .Field("normalStrengthCurve", &Self::normalStrengthCurve)
        .Field("sculptingParticleTemplates", &Self::sculptingParticleTemplates)
        .Field("previewMaterials", &Self::previewMaterials)
        .Field("sculptingShapes", &Self::sculptingShapes)
        .Field("materialConfigs", &Self::materialConfigs)
        .Field("referenceId", &Self::referenceId);
}

int SculptingShape::GetContributingBlendShapeCount() const {
    return int(std::ranges::count_if(sculptingShapes, &SculptingShapeMesh::contribute));
}

// With points 0, 1 and 0.5, all contributing, the entries get keys 0, 2 and 1; if the third did
// not contribute, the second would get key 1. The entry is matched by address, so pass an element
// of sculptingShapes itself: a copy counts as not in the list.
int SculptingShape::GetMeshKeyIndex(const SculptingShapeMesh& entry) const {
    std::vector<const SculptingShapeMesh*> sorted;
    for (const SculptingShapeMesh& each : sculptingShapes) sorted.push_back(&each);
    // Stable, so that entries with equal points take their keys in list order.
    std::ranges::stable_sort(sorted, {}, &SculptingShapeMesh::interpolationPoint);
    int index = 0;
    for (const SculptingShapeMesh* each : sorted) {
        if (each == &entry) return index;
        if (each->contribute) ++index;
    }
    return index;
}

const AssetReferenceGameObject* SculptingShape::GetSculptingParticleTemplate(int subMesh) const {
    if (subMesh < 0 || subMesh >= std::ssize(sculptingParticleTemplates)) return nullptr;
    return &sculptingParticleTemplates[subMesh];
}

}
