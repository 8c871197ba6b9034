#pragma once

#include "game/minigames/building/etch/EtchConfig.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/core/storage/SerializableArrays.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"

namespace Corvane::Project {

/// One kept piece.
struct SerializedEtchResult {
    static void Reflect(TypeBuilder<SerializedEtchResult>& type);

    SerializableHalfVector3Array vertices;
    /// At most 65,536 vertices can be addressed.
    SerializableHalfIntArray triangles;
    /// In the rebuilt cake's frame.
    Vector3 position;
    Quaternion rotation{1, 0, 0, 0};
    float dirtinessFraction = 0;
    int materialIndex = 0;
};

/// The kept pieces of one step.
struct EtchCakeResult {
    static void Reflect(TypeBuilder<EtchCakeResult>& type);

    Ref<ReferenceId> cakeId;
    std::string guid, duplicateGuid;
    std::vector<SerializedEtchResult> shapes;
    Vector3 outputScale{1, 1, 1};
    int configIndex = 0;
};

struct EtchResults : StepRecord {
    static void Reflect(TypeBuilder<EtchResults>& type);
    std::string FindFault() const override;

    std::vector<EtchCakeResult> generationResults;
};

/// A piece when its step ends, before it is stored.
struct RuntimeEtchResult {
    /// May be absent; the piece's dirtiness is stored from it.
    Ref<MaterialDirtinessModifier> materialDirtinessModifier;
    std::optional<PolygonGeneratedShape> generatedShape;
    Vector3 position;
    Quaternion rotation{1, 0, 0, 0};
    int materialIndex = 0;
};

/// The rebuilt pieces of one step, found later by the step's cake id. It can stand in for a decoration's look.
class EtchStackingGeneratedCake : public IdentifiableObject, public IGeneratedDecorationVisual {
public:
    static void Reflect(TypeBuilder<EtchStackingGeneratedCake>& type);

    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }
    Ref<DecorationConfig> TargetDecorationConfig() const override { return targetDecorationConfig; }
    void SetTargetDecorationConfig(Ref<DecorationConfig> config) { targetDecorationConfig = std::move(config); }
    /// An active copy whose pieces have meshes of their own and the same look.
    Ref<SceneObject> InstantiateCopy() override;
    const std::vector<Ref<PolygonTarget>>& Pieces() const { return pieces; }
    void AddPiece(Ref<PolygonTarget> piece) { pieces.push_back(std::move(piece)); }

private:
    Ref<ReferenceId> referenceId;
    std::vector<Ref<PolygonTarget>> pieces;
    Ref<DecorationConfig> targetDecorationConfig;
};

/// A rebuilt cake that later steps decorate.
class EtchStackingGeneratedAssemblyCake final : public EtchStackingGeneratedCake, public IAssemblyTarget {
public:
    static void Reflect(TypeBuilder<EtchStackingGeneratedAssemblyCake>& type);

    void PrePrepareForAssembly() override;
    void SetTargetActive(bool active) override { Owner()->SetActive(active); }
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override;

private:
    Ref<PlacementObject> placementObject;
};

class EtchBaseStorage : public MiniGameStorage<EtchResults> {
public:
    void StoreResults(int configIndex, const EtchBaseStepConfig& config, const std::vector<RuntimeEtchResult>& pieces);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// A whole slab for every step.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;

protected:
    virtual void ModifyZeroInputEtchResult(const PolygonTarget&, RuntimeEtchResult&) {}

private:
    Ref<SceneObject> CreateCakeResult(const IEtchBaseConfig& config, const EtchMaterialHelper& materials,
                                      const EtchCakeResult& cake, bool mirrored);
};

class EtchStackingStorage : public EtchBaseStorage {};

class EtchCollectingStorage : public EtchBaseStorage {
protected:
    /// Centred, and standing on the cake's origin.
    void ModifyZeroInputEtchResult(const PolygonTarget& piece, RuntimeEtchResult& result) override;
};

}
