#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"

namespace Corvane::Project {

/// One entry of a shape's list: the reference mesh itself first, then each of its blend shapes in order.
struct SculptingShapeMesh {
    static void Reflect(TypeBuilder<SculptingShapeMesh>& type);
    bool Contibutes() const { return contribute; }
    float InterpolationPoint() const { return interpolationPoint; }

    /// Whether the entry becomes one of the vertices' keys.
    bool contribute = true;
    /// The factor at which a vertex reaches this entry's position.
    float interpolationPoint = 0;
};

/// How one sub-mesh of a piece is drawn, and what it takes of the mixing.
struct SculptMaterialConfig {
    static void Reflect(TypeBuilder<SculptMaterialConfig>& type);

    AssetReference<Material> material;
    /// Takes the colour mixed for `colorSlot`.
    bool isColorized = false;
    ColorSlot colorSlot = ColorSlot::Slot1;
    /// Shows how badly the mix of `mixRecipeIndex` went.
    bool applyMixConsistency = false;
    int mixRecipeIndex = 0;
};

/// A sculptable piece: a welded mesh whose blend shapes are the keys its vertices slide along, from a lump to a figure.
class SculptingShape : public EnumItem {
public:
    static void Reflect(TypeBuilder<SculptingShape>& type);

    const AssetReference<Mesh>& ReferenceMesh() const { return referenceMesh; }
    /// What is drawn: its vertices follow the nearest vertex of the reference mesh. May be the same mesh.
    const AssetReference<Mesh>& UvReferenceMesh() const { return uvReferenceMesh; }
    /// From a vertex's sculpt amount to what its surface shows of being worked.
    const AnimationCurve& NormalStrengthCurve() const { return normalStrengthCurve; }
    const std::vector<AssetReferenceGameObject>& SculptingParticleTemplates() const {
        return sculptingParticleTemplates;
    }
    const std::vector<AssetReference<Material>>& PreviewMaterials() const { return previewMaterials; }
    const std::vector<SculptingShapeMesh>& SculptingShapes() const { return sculptingShapes; }
    const std::vector<SculptMaterialConfig>& MaterialConfigs() const { return materialConfigs; }
    const Ref<Project::ReferenceId>& ReferenceId() const { return referenceId; }

    /// The entries that become keys, the reference mesh's own included.
    int GetContributingBlendShapeCount() const;
    /// The place of the entry's key among a vertex's keys, which go by interpolation point; the count of keys for an
    /// entry that is not in the list.
    int GetMeshKeyIndex(const SculptingShapeMesh& entry) const;
    /// None for a sub-mesh without one.
    const AssetReferenceGameObject* GetSculptingParticleTemplate(int subMesh) const;

private:
    AssetReference<Mesh> referenceMesh;
    AssetReference<Mesh> uvReferenceMesh;
    AnimationCurve normalStrengthCurve = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<AssetReferenceGameObject> sculptingParticleTemplates;
    std::vector<AssetReference<Material>> previewMaterials;
    std::vector<SculptingShapeMesh> sculptingShapes;
    std::vector<SculptMaterialConfig> materialConfigs;
    Ref<Project::ReferenceId> referenceId;
};

class SculptingShapes : public Enum<SculptingShape> {};

}
