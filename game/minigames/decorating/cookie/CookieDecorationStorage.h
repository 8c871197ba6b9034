#pragma once

#include "game/minigames/core/storage/MiniGameStorage.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/targets/StackableObject.h"
#include "game/minigames/decorating/cookie/CookieDecorationConfig.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"

namespace Corvane::Project {

/// What one step holds while it is played.
class CookieDecorationStep {
public:
    explicit CookieDecorationStep(const CookieDecorationStepConfig& config) : config(&config) {}

    const CookieDecorationStepConfig& Config() const { return *config; }
    const Ref<SplineModelingResultTarget>& ResultTarget() const { return resultTarget; }
    void SetSplineModelingResultTarget(Ref<SplineModelingResultTarget> target) { resultTarget = std::move(target); }
    const std::shared_ptr<SplineModelingGenerationData>& SplineModelingResult() const { return splineResult; }
    /// A shaping step's icing, written by the painting step that ices it.
    const std::shared_ptr<Project::ModelPaintingResultData>& ModelPaintingResultData() const { return paintingResult; }

private:
    const CookieDecorationStepConfig* config;
    Ref<SplineModelingResultTarget> resultTarget;
    std::shared_ptr<SplineModelingGenerationData> splineResult = std::make_shared<SplineModelingGenerationData>();
    std::shared_ptr<Project::ModelPaintingResultData> paintingResult =
        std::make_shared<Project::ModelPaintingResultData>();
};

std::vector<CookieDecorationStep> CreateCookieDecorationSteps(const std::vector<CookieDecorationStepConfig>& configs);

/// One shaped cookie: its outline, its icing, and how later steps hold and name it.
struct CookieDecorationResultData {
    static void Reflect(TypeBuilder<CookieDecorationResultData>& type);

    /// As the game makes it at the end of a shaping step; `cookieGuid` names the live cookie.
    static CookieDecorationResultData Make(int stepIndex, const CookieDecorationStep& step, std::string cookieGuid);

    std::string cookieGuid, duplicateCookieGuid;
    int stepIndex = 0;
    Ref<ReferenceId> outputID;
    Ref<DecorationConfig> targetDecorationConfig;
    SplineModelingGenerationData splineModelingData;
    ModelPaintingResultData paintingResultData;
    bool overrideDecorationHoldAnchor = false;
    BoundsAnchoredTransform::AnchorPosition overrideAnchor = BoundsAnchoredTransform::AnchorPosition::Center;
    Vector3 anchorOffset, anchorRotation;
    bool isStackable = false;
    float outputScale = 1;
    bool useAsAssemblyTarget = false;
};

/// Its JSON is the bare list of cookies, in the order of their shaping steps.
struct CookieDecorationRecord : StepRecord {
    static constexpr size_t MaxCookies = 32;

    static void Reflect(TypeBuilder<CookieDecorationRecord>& type);
    std::string FindFault() const override;

    std::vector<CookieDecorationResultData> cookies;
};

class GeneratedCookie;

/// Rebuilds every stored cookie, and its mirrored twin where its step asks for one.
class CookieDecorationStorage : public MiniGameStorage<CookieDecorationRecord> {
public:
    void StoreResult(CookieDecorationResultData data);
    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// One cookie for each shaping step, as its shape was authored and roughened as a late bake is; no icing.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;

    static Ref<GeneratedCookie> GenerateCookie(const CookieDecorationResultData& data,
                                               const CookieDecorationStepConfig& config, bool flipped);
};

/// A rebuilt cookie: a decoration's look, a layer that stacks, and something to paint.
class GeneratedCookie : public GeneratedDecorationVisual, public IPaintingTarget, public IStackableObject {
public:
    static void Reflect(TypeBuilder<GeneratedCookie>& type);

    Ref<SceneObject> RootGameObject() const override { return Owner(); }
    Ref<SceneObject> PaintableGameObject() const override { return Owner(); }
    /// The copy shows the same icing. Its GUID, reference id, decoration and sizes are not copied: it gets a GUID of
    /// its own when first asked, and the rest stays unset.
    Ref<SceneObject> InstantiateCopy() override;

    /// A cookie carries no cream, and whatever lands on it may land anywhere on it.
    float ButterCreamWidth() const override { return 0; }
    float Height() const override { return cachedStackingHeight; }
    float MinDropTargetRadius() const override { return cachedStackingWidth; }
    float MaxDropTargetRadius() const override { return cachedStackingWidth; }
    float MinDropTargetPercentage() const override { return 1; }
    float MaxDropTargetPercentage() const override { return 1; }
    CakeLayerShape GetCakeLayerShape() const override { return CakeLayerShape::Square; }
    bool RaycastDropTargeted() const override { return false; }
    Ref<MeshCollider> RaycastDropTargetReferenceCollider() const override { return nullptr; }
    /// Measures the mesh afresh, and gives the cookie a body whose physics is off.
    void PrepareForStacking() override;

private:
    float cachedStackingHeight = 0, cachedStackingWidth = 0;
};

/// A cookie that decorations are placed on.
class GeneratedAssemblyCookie final : public GeneratedCookie, public IAssemblyTarget {
public:
    /// How deep decorations stuck on one another still count as on the cookie.
    static constexpr int AttachmentDepth = 5;
    static void Reflect(TypeBuilder<GeneratedAssemblyCookie>& type) { type.Base<GeneratedCookie>(); }
    Ref<SceneObject> TargetGameObject() const override { return Owner(); }
    void PrePrepareForAssembly() override;
    void SetTargetActive(bool active) override { Owner()->SetActive(active); }
    std::vector<Ref<PlacementObject>> GetAttachedPlacementObjects() override;

private:
    Ref<PlacementObject> placementObject;
};

}
