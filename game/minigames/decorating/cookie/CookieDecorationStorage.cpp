/*
 * Turns shaping steps into stored records, and stored records into scene objects. Make packs a
 * step's shape, icing and config values, and StoreResult appends the outcome to the record.
 * GenerateResults walks that record, checks each entry against the attached config and has
 * GenerateCookie build the object, plus a mirrored twin where the step asks for one.
 * GenerateNoInputResults fills a fresh record from the config alone and then takes the same path.
 * The component on a rebuilt cookie can copy it and measure it for stacking, and the assembly kind
 * also lists what is attached.
 */
#include "game/minigames/decorating/cookie/CookieDecorationStorage.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/core/placement/PlacementObject.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/shaping/splinemodelling/NoInputSplineModeller.h"

namespace Corvane::Project {

// Each step keeps a pointer to its config, so `configs` must stay alive and unmoved as long as the
// steps are used. Every config gets a step, painting ones included, so a step's position equals
// its config's index.
std::vector<CookieDecorationStep> CreateCookieDecorationSteps(const std::vector<CookieDecorationStepConfig>& configs) {
    std::vector<CookieDecorationStep> steps;
    steps.reserve(configs.size());
    for (const CookieDecorationStepConfig& config : configs) steps.emplace_back(config);
    return steps;
}

void CookieDecorationResultData::Reflect(TypeBuilder<CookieDecorationResultData>& type) {
    using Self = CookieDecorationResultData;
    type.Record().Field("cookieGuid", &Self::cookieGuid).Field("duplicateCookieGuid", &Self::duplicateCookieGuid);
    type.Field("stepIndex", &Self::stepIndex).Field("outputID", &Self::outputID);
    type.Field("targetDecorationConfig", &Self::targetDecorationConfig);
    type.Field("splineModelingData", &Self::splineModelingData).Field("paintingResultData", &Self::paintingResultData);
    type.Field("overrideDecorationHoldAnchor", &Self::overrideDecorationHoldAnchor);
    type.Field("overrideAnchor", &Self::overrideAnchor).Field("anchorOffset", &Self::anchorOffset);
    type.Field("anchorRotation", &Self::anchorRotation).Field("isStackable", &Self::isStackable);
    type.Field("outputScale", &Self::outputScale).Field("useAsAssemblyTarget", &Self::useAsAssemblyTarget);
}

// Joins what the step produced with what its config says about later use. Both results are read
// here, so the shape must be stored in the step before the call. The twin's reference id and
// decoration config are not part of the data; GenerateCookie reads them from the config.
CookieDecorationResultData CookieDecorationResultData::Make(int stepIndex, const CookieDecorationStep& step,
                                                            std::string cookieGuid) {
    const CookieDecorationStepConfig& config = step.Config();
    CookieDecorationResultData data;
    data.cookieGuid = std::move(cookieGuid);
    // Drawn for each cookie, even if its step asks for no twin; GenerateCookie uses it only when
    // flipped.
    data.duplicateCookieGuid = GuidHelper::GetGuid();
    data.stepIndex = stepIndex;
    data.outputID = config.outputId;
    data.targetDecorationConfig = config.targetDecorationConfig;
    data.splineModelingData = *step.SplineModelingResult();
    data.paintingResultData = *step.ModelPaintingResultData();
    data.overrideDecorationHoldAnchor = config.overrideDecorationHoldAnchor;
    data.overrideAnchor = config.overrideAnchor;
    data.anchorOffset = config.anchorOffset;
    data.anchorRotation = config.eulerAnchorRotation;
    data.isStackable = config.stackable;
    data.outputScale = config.outputScale;
    data.useAsAssemblyTarget = config.useAsAssemblyTarget;
    return data;
}

void CookieDecorationRecord::Reflect(TypeBuilder<CookieDecorationRecord>& type) {
    // The mark refers to the field registered on the next line by its name, so the two strings
    // must change together.
    type.Base<StepRecord>().Record().Mark(JsonContent{"cookies"});
    type.Field("cookies", &CookieDecorationRecord::cookies);
}

// Returns the first fault as text, or an empty string if there is none. The record knows no
// config, so the upper bound of a step index is left to GenerateResults.
std::string CookieDecorationRecord::FindFault() const {
    if (cookies.size() > MaxCookies) return "it has too many cookies";
    for (const CookieDecorationResultData& cookie : cookies) {
        if (cookie.stepIndex < 0) return "a cookie has a negative step index";
        // A scale of 100 passes and 100.5 does not. NaN needs the finite test, because it fails
        // both comparisons and would otherwise get through.
        if (!std::isfinite(cookie.outputScale) || cookie.outputScale <= 0 || cookie.outputScale > 100)
            return "a cookie has a bad scale";
        for (const float value : {cookie.anchorOffset.x, cookie.anchorOffset.y, cookie.anchorOffset.z,
                                  cookie.anchorRotation.x, cookie.anchorRotation.y, cookie.anchorRotation.z})
            if (!std::isfinite(value)) return "a cookie has a bad anchor";
        if (std::string fault = cookie.splineModelingData.FindFault(); !fault.empty()) return fault;
    }
    return {};
}

// The first call creates the record and later ones append to it, so cookies stay in the order they
// were stored.
void CookieDecorationStorage::StoreResult(CookieDecorationResultData data) {
    if (!SerializableData()) SetSerializableData(CookieDecorationRecord());
    SerializableData()->cookies.push_back(std::move(data));
}

// Adds nothing if there is no record. A cookie that is turned away is logged and skipped, and the
// ones after it are still built.
void CookieDecorationStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto data = SerializableData();
    if (!data) return;
    const auto& configs = GetAttachedConfig<ICookieDecorationConfig>()->StepConfigs();
    for (const CookieDecorationResultData& cookie : data->cookies) {
        // Records come from files and other players: one that names no shaping step is left out, not trusted.
        if (cookie.stepIndex < 0 || cookie.stepIndex >= int(configs.size())) {
            Log::Error("A cookie names step {}, but the config has {} steps; it is left out", cookie.stepIndex,
                       configs.size());
            continue;
        }
        // A valid index does not mean the shape data is complete, so both parts are checked before
        // GenerateCookie rebuilds the mesh from them.
        if (!cookie.splineModelingData.modelingShape || !cookie.splineModelingData.ringSpline) {
            Log::Error("A cookie of step {} has no shape or outline; it is left out", cookie.stepIndex);
            continue;
        }
        const CookieDecorationStepConfig& config = configs[size_t(cookie.stepIndex)];
        results->AddResultToStep(step, GenerateCookie(cookie, config, false)->Owner());
        if (config.createMirroredDuplicate)
            results->AddResultToStep(step, GenerateCookie(cookie, config, true)->Owner());
    }
}

// Builds the shape first, because the icing, colliders and components all go onto the object it
// yields. `flipped` picks the mirrored shape and the twin's GUID, reference id and decoration
// config; icing, anchor and scale come from the same data for both.
Ref<GeneratedCookie> CookieDecorationStorage::GenerateCookie(const CookieDecorationResultData& data,
                                                             const CookieDecorationStepConfig& config, bool flipped) {
    const Ref<SplineModelingResultTarget> target = data.splineModelingData.GenerateResultBasedOnData(flipped);
    const Ref<SceneObject> object = target->Owner();
    data.paintingResultData.ApplyToGameObject(object);
    if (const Ref<MeshCollider> mesh = object->GetComponentInChildren<MeshCollider>(Inactive::Include)) {
        mesh->convex = true;
        // The box becomes a cube with the smallest side of its initial size: 6 by 4 by 1 turns
        // into 1 by 1 by 1.
        const Ref<BoxCollider> box = mesh->Owner()->AddComponent<BoxCollider>();
        const Vector3 fitted = box->size;
        box->size = Vector3(std::min({fitted.x, fitted.y, fitted.z}));
    }
    // The assembly kind derives from GeneratedCookie, so the identity set below applies to either.
    // Only the plain kind gets the VisibleAsResultToggle.
    const Ref<GeneratedCookie> cookie = data.useAsAssemblyTarget
                                            ? Ref<GeneratedCookie>(object->AddComponent<GeneratedAssemblyCookie>())
                                            : object->AddComponent<GeneratedCookie>();
    cookie->SetGuid(flipped ? data.duplicateCookieGuid : data.cookieGuid);
    cookie->SetReferenceId(flipped ? config.duplicateOutputId : data.outputID);
    cookie->SetTargetDecorationConfigGuid(flipped ? config.duplicateDecorationConfig : data.targetDecorationConfig);
    if (!data.useAsAssemblyTarget) object->AddComponent<VisibleAsResultToggle>();
    if (data.overrideDecorationHoldAnchor) {
        const Ref<DecorationSetup> setup = object->AddComponent<DecorationSetup>();
        const Ref<BoundsAnchoredTransform> anchor = object->AddComponent<BoundsAnchoredTransform>();
        anchor->SetAnchorPosition(data.overrideAnchor, data.anchorOffset, data.anchorRotation);
        setup->OverrideHoldPoint(anchor->Anchor());
        // The pivot can move only to an anchor made here, so isStackable has no effect in this
        // method unless the hold anchor is overridden.
        if (data.isStackable) target->MovePivotToAnchor(anchor);
    }
    object->SetLocalScale(Vector3(data.outputScale));
    return cookie;
}

void CookieDecorationStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                     Ref<SequenceGenerationResults> results) {
    // Starts from an empty record, so cookies from an earlier run are not generated a second time.
    SetSerializableData(CookieDecorationRecord());
    const auto attached = GetAttachedConfig<ICookieDecorationConfig>();
    std::vector<CookieDecorationStep> steps = CreateCookieDecorationSteps(attached->StepConfigs());
    // The index counts painting steps as well, because GenerateResults uses it on the full config
    // list. With shaping, painting, shaping, the stored indices are 0 and 2.
    for (size_t i = 0; i < steps.size(); ++i) {
        const CookieDecorationStepConfig& config = steps[i].Config();
        if (config.stepType == CookieDecorationStepType::Painting) continue;
        if (config.stepType != CookieDecorationStepType::Shaping)
            throw std::out_of_range("a cookie step of an unknown type");
        NoInputSplineModeller modeller(config.cookieMoldingShape, attached->LateBakeNoiseAmount(),
                                       attached->LateBakeNoiseScale());
        // Must come before Make, which reads the shape out of the step. The modeller is disposed
        // only after both are done.
        steps[i].SplineModelingResult()->StoreResults(modeller);
        StoreResult(CookieDecorationResultData::Make(int(i), steps[i], GuidHelper::GetGuid()));
        modeller.Dispose();
    }
    GenerateResults(step, results);
}

// The cached stacking sizes are not registered as fields; PrepareForStacking fills them in.
void GeneratedCookie::Reflect(TypeBuilder<GeneratedCookie>& type) {
    type.Base<GeneratedDecorationVisual>();
}

Ref<SceneObject> GeneratedCookie::InstantiateCopy() {
    const Ref<SceneObject> copy = Instantiate(Owner(), nullptr);
    copy->SetActive(true);
    if (const auto twin = copy->GetComponent<GeneratedCookie>()) {
        // Instantiating duplicates the whole object, so the identity is cleared to keep two
        // cookies from answering to the same GUID or reference id. The sizes return to 0 until the
        // copy's own PrepareForStacking.
        twin->ForgetGuid();
        twin->SetReferenceId(nullptr);
        twin->SetTargetDecorationConfigGuid(nullptr);
        twin->cachedStackingHeight = twin->cachedStackingWidth = 0;
    }
    const auto from = Owner()->GetComponent<PaintingResultVisualizer>();
    const auto to = copy->GetComponent<PaintingResultVisualizer>();
    if (from && to) from->CloneTo(*to);
    return copy;
}

// Takes the height from the mesh's z extent and the width from its x extent: local bounds of 4 by
// 3 by 0.5 give a height of 0.5 and a width of 4. Without a target or mesh the earlier sizes stay,
// which are 0 if nothing was ever measured.
void GeneratedCookie::PrepareForStacking() {
    if (const auto target = Owner()->GetComponentInChildren<SplineModelingResultTarget>(Inactive::Include);
        target && target->GetMesh()) {
        const Bounds& bounds = target->GetMesh()->LocalBounds();
        cachedStackingHeight = bounds.size.z;
        cachedStackingWidth = bounds.size.x;
    }
    const Ref<PhysicsBody> body = Owner()->GetOrAddComponent<PhysicsBody>();
    body->SetEnablePhysicsOnCreate(false);
    body->SetPhysicsConfig(PhysicsConfig::Medium());
}

void GeneratedAssemblyCookie::PrePrepareForAssembly() {
    placementObject = Owner()->GetOrAddComponent<PlacementObject>();
}

std::vector<Ref<PlacementObject>> GeneratedAssemblyCookie::GetAttachedPlacementObjects() {
    // Prepares itself on first use, so a caller need not have run PrePrepareForAssembly before.
    if (!placementObject) PrePrepareForAssembly();
    return placementObject->GetChildrenRecursive(AttachmentDepth);
}

}
