#pragma once

#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/core/storage/SerializableArrays.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/targets/StackableObject.h"

namespace Corvane::Project {

struct StackingLayerConfig;

/// What became of one layer.
struct StackingOutputData {
    static constexpr int MaxTextureSize = 1024;

    static void Reflect(TypeBuilder<StackingOutputData>& type);

    void UpdateData(bool onStack, Ref<ReferenceId> target, Vector3 localPosition, Quaternion localRotation);
    /// Cells that the grid lacks are stored as bare.
    void UpdateTexture(std::span<const Color32> grid, int gridSize);

    bool existsOnStack = false;
    Ref<ReferenceId> targetLayer;
    /// Under the stack's anchor.
    Vector3 position;
    Quaternion rotation;
    /// The buttercream: a byte for each cell, row by row. Size 0 has none.
    int textureSize = 0;
    SerializableByteArray textureData;
};

/// Its JSON is the bare list.
struct StackingRecord : StepRecord {
    static constexpr size_t MaxLayers = 64;

    static void Reflect(TypeBuilder<StackingRecord>& type);
    std::string FindFault() const override;

    std::vector<StackingOutputData> layers;
};

class StackingCakesStorage : public MiniGameStorage<StackingRecord> {
public:
    void SetResults(std::vector<StackingOutputData> layers);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// Each layer is let go at a random point of its swing.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;

    /// The first with that id; empty if there is none.
    static Ref<IStackableObject> GetStackable(std::span<const Ref<IStackableObject>> stackables,
                                              const Ref<ReferenceId>& targetId);
    static std::pair<Vector3, Quaternion> CalculateDropData(const StackingLayerConfig& stackingLayerConfig);
    /// Whether a layer let go `swing` across from the middle of `below`, which lies turned by `belowRotation`, lands
    /// on it when the player has spread no buttercream: as play judges it.
    static bool WouldLandOn(const IStackableObject& below, const StackingLayerConfig& belowSetting,
                            Quaternion belowRotation, Vector3 swing);
};

/// Holds the rebuilt stack.
class StackingResultGroup : public Component, public IAssemblyTarget {
public:
    static void Reflect(TypeBuilder<StackingResultGroup>& type);

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }
    /// Reaches the targets below it too.
    void SetTargetActive(bool active) override;
    /// Decorations belong to its layers.
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override { return {}; }

private:
    Ref<ReferenceId> referenceId;
};

}
