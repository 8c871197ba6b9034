/*
 * Describes the fondant game's settings, checks them, and stores and rebuilds its cut sheets. The
 * config and its override prepare their steps after loading and work out the game time from the
 * number of decorations. The storage keeps one record of sheets; generating results finds each
 * sheet's layer and slot among what earlier steps built and applies the sheet there. Without play,
 * it makes uncut sheets for the slots it can find and sends them through the same generation.
 * Slots pass their texture and colour on to the shader.
 */
#include "game/minigames/decorating/fondant/FondantDecorationConfig.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

using namespace MiniGameStepUtilities;

/// The number of decorations whose layer is among the results.
int CountReachable(const std::vector<FondantDecorationStepConfig>& steps, StepRef step, ResultsRef results) {
    // Gathered once and then searched for every decoration, so the scene objects are walked only
    // once.
    const auto layers = GetComponentsInChildren<IReferenceableComponent>(step, results);
    return int(std::ranges::count_if(steps, [&](const FondantDecorationStepConfig& decoration) {
        // The first test keeps a decoration without a layer from matching a component whose
        // reference id is also unset. Two decorations on the same layer count as two.
        return decoration.TargetLayerIndex() && std::ranges::any_of(layers, [&](const auto& layer) {
                   return layer->GetReferenceId() == decoration.TargetLayerIndex();
               });
    }));
}

// Returns null both when the layer is not among the results and when it has no such slot, so
// callers need a single check.
Ref<FondantDecorationSlot> FindSlot(const Ref<ReferenceId>& layer, ShapeCuttingSlotTarget target, StepRef step,
                                    ResultsRef results) {
    const auto manager = GetComponentForId<ShapeCuttingSlotManager>(layer, step, results);
    return manager ? manager->GetSlot<FondantDecorationSlot>(target) : nullptr;
}

// Writes the flag in both directions, so a step's own setting is replaced even when the behaviour
// is not TextOverride.
void ShowTextInsteadOfPictures(std::vector<FondantDecorationStepConfig>& steps, ClipboardBehaviour behaviour) {
    for (FondantDecorationStepConfig& step : steps)
        step.GetShapeCuttingStepConfig().SetUsePreviewText(behaviour == ClipboardBehaviour::TextOverride);
}

void ValidateSteps(Validation& validation, const std::vector<FondantDecorationStepConfig>& steps) {
    for (const FondantDecorationStepConfig& step : steps) {
        validation.Expect(bool(step.TargetLayerIndex()), "a decoration needs a targetLayerIndex");
        const Rect& cut = step.GetShapeCuttingStepConfig().PreCutNormalizedRect();
        // The rectangle matters only for pre-cut fondant. It is given in fractions of the sheet: x
        // 0.5 with width 0.5 ends at 1 and passes, while x 0.75 with width 0.5 ends at 1.25 and
        // fails.
        validation.Expect(!step.GetShapeCuttingStepConfig().PreCutFondant() ||
                              (cut.width > 0 && cut.height > 0 && cut.x >= 0 && cut.y >= 0 && cut.x + cut.width <= 1 &&
                               cut.y + cut.height <= 1),
                          "a pre-cut must lie within the sheet");
    }
}

}

void FondantDecorationStepConfig::Reflect(TypeBuilder<FondantDecorationStepConfig>& type) {
    using Self = FondantDecorationStepConfig;
    type.Field("overrideCameraId", &Self::overrideCameraId)
        .Field("shapeCuttingStepConfig", &Self::shapeCuttingStepConfig)
        .Field("applyColorFromStart", &Self::applyColorFromStart)
        .Field("overrideOverviewTransform", &Self::overrideOverviewTransform)
        .Field("overviewTransformOverride", &Self::overviewTransformOverride)
        .Field("targetLayerIndex", &Self::targetLayerIndex)
        .Field("slotTarget", &Self::slotTarget)
        .Field("placeholderPrefab", &Self::placeholderPrefab)
        .Field("additionalObjectsToDisplay", &Self::additionalObjectsToDisplay);
}

void FondantDecorationMiniGameConfig::Reflect(TypeBuilder<FondantDecorationMiniGameConfig>& type) {
    using Self = FondantDecorationMiniGameConfig;
    type.Base<MiniGameConfig>()
        .Field("shapeCuttingConfig", &Self::shapeCuttingConfig)
        .Field("secondsPerDecoration", &Self::secondsPerDecoration)
        .Field("transitionDirection", &Self::transitionDirection)
        .Field("placeholderCakeOffset", &Self::placeholderCakeOffset)
        .Field("decorationSteps", &Self::decorationSteps);
}

// Counts every configured decoration, whereas CalculateMiniGameTime counts only those whose layer
// exists. With 20 seconds each and 3 decorations this gives 60, but the calculated time is 40
// seconds if one layer is missing.
std::optional<float> FondantDecorationMiniGameConfig::MaximumGameTime() const {
    return secondsPerDecoration * float(decorationSteps.size());
}

Duration FondantDecorationMiniGameConfig::CalculateMiniGameTime(Ref<SequenceGenerationResults> generationResults,
                                                                Ref<MiniGameSequenceStep> step, Duration) const {
    const int reachable = CountReachable(decorationSteps, step, generationResults);
    // Seconds become whole ten-millionths, rounded once per decoration and then multiplied as
    // integers: 1.5 seconds is 15,000,000, and 3 reachable decorations make 45,000,000. Widening
    // to double first keeps digits that a float product would lose.
    return Duration(int64_t(std::llround(double(secondsPerDecoration) * 10'000'000.0)) * reachable);
}

std::shared_ptr<MiniGameStorageBase> FondantDecorationMiniGameConfig::CreateStorage() const {
    return std::make_shared<FondantDecorationStorage>();
}

void FondantDecorationMiniGameConfig::OnAfterLoad() {
    MiniGameConfig::OnAfterLoad();
    // Runs after the base class has finished loading, since it depends on the clipboard behaviour.
    ShowTextInsteadOfPictures(decorationSteps, GetClipboardBehaviour());
}

void FondantDecorationMiniGameConfig::OnValidate(Validation& validation) {
    MiniGameConfig::OnValidate(validation);
    // The storage allocates one pixel per sheet cell and a texture of this size, so both sides
    // need a lower and an upper limit.
    const Vector2Int sheet = shapeCuttingConfig.SheetSize();
    validation.Expect(sheet.x > 0 && sheet.y > 0 && sheet.x <= ShapeCuttingOutputData::MaxTextureSize &&
                          sheet.y <= ShapeCuttingOutputData::MaxTextureSize,
                      "the sheet must be 1 to {} pixels a side", ShapeCuttingOutputData::MaxTextureSize);
    validation.Expect(shapeCuttingConfig.BrushSize() > 0, "the brush needs a size");
    validation.Expect(secondsPerDecoration > 0, "secondsPerDecoration must be above 0");
    ValidateSteps(validation, decorationSteps);
}

// The overrideSteps flag decides whether this object's own decorationSteps are prepared after
// loading and validated; when it is off, both hooks leave them alone.
void FondantDecorationConfigOverride::Reflect(TypeBuilder<FondantDecorationConfigOverride>& type) {
    type.Base<MiniGameConfigOverrideBase>()
        .Field("overrideSteps", &FondantDecorationConfigOverride::overrideSteps)
        .Field("decorationSteps", &FondantDecorationConfigOverride::decorationSteps);
}

// Uses the accessors for both factors, not the decorationSteps field, so the time follows the
// steps the accessor returns.
std::optional<float> FondantDecorationConfigOverride::MaximumGameTime() const {
    return SecondsPerDecoration() * float(DecorationSteps().size());
}

void FondantDecorationConfigOverride::OnAfterLoad() {
    MiniGameConfigOverride::OnAfterLoad();
    if (overrideSteps) ShowTextInsteadOfPictures(decorationSteps, GetClipboardBehaviour());
}

void FondantDecorationConfigOverride::OnValidate(Validation& validation) {
    MiniGameConfigOverride::OnValidate(validation);
    if (overrideSteps) ValidateSteps(validation, decorationSteps);
}

void FondantDecorationRecord::Reflect(TypeBuilder<FondantDecorationRecord>& type) {
    type.Base<StepRecord>().Record().Mark(JsonContent{"sheets"}).Field("sheets", &FondantDecorationRecord::sheets);
}

// Checks the count before looking into any sheet, then returns the first sheet's fault it meets.
// An empty string means the record can be used.
std::string FondantDecorationRecord::FindFault() const {
    if (sheets.size() > MaxSheets) return "it has too many sheets";
    for (const ShapeCuttingOutputData& sheet : sheets) {
        if (std::string fault = sheet.FindFault(); !fault.empty()) return fault;
    }
    return "";
}

// Replaces the whole record, unlike an append, so a call must bring all the sheets.
void FondantDecorationStorage::SetResults(std::vector<ShapeCuttingOutputData> sheets) {
    FondantDecorationRecord record;
    record.sheets = std::move(sheets);
    SetSerializableData(std::move(record));
}

// Applies each stored sheet to its slot on a layer that is already among the results, so the steps
// that build those layers must have been generated first.
void FondantDecorationStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto record = SerializableData();
    // A missing or empty record returns before the step is marked as generated.
    if (!record || record->sheets.empty()) return;
    for (const ShapeCuttingOutputData& sheet : record->sheets) {
        const auto manager = GetComponentForId<ShapeCuttingSlotManager>(sheet.TargetLayer(), step, results);
        // A sheet whose layer is gone is skipped, and the others are still applied.
        if (!manager) continue;
        if (const Ref<ShapeCuttingTextureSlot> slot = manager->GetSlot(sheet.SlotTarget()))
            slot->ApplyGenerationData(sheet);
    }
    // Reached even if no sheet found its slot; this step adds no object of its own.
    results->MarkStepAsGenerated(step);
}

// Makes one uncut sheet for each decoration whose slot can be found, then stores and generates
// them like any other record. If no slot is found the record is empty, and GenerateResults leaves
// the step unmarked.
void FondantDecorationStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                      Ref<SequenceGenerationResults> results) {
    const auto config = GetAttachedConfig<IFondantDecorationConfig>();
    const Vector2Int size = config->GetShapeCuttingConfig().SheetSize();
    // One pixel per cell, so a sheet of 4 by 3 needs 12. Both sides are widened before
    // multiplying, which keeps the product out of int range limits. The same pixels serve every
    // decoration, as only colour, layer and slot differ.
    const std::vector<Color32> uncut(size_t(size.x) * size_t(size.y), Color32{255, 0, 0, 0});
    std::vector<ShapeCuttingOutputData> sheets;
    for (const FondantDecorationStepConfig& decoration : config->DecorationSteps()) {
        const Ref<FondantDecorationSlot> slot =
            FindSlot(decoration.TargetLayerIndex(), decoration.SlotTarget(), step, results);
        if (!slot) continue;
        // Each slot gets a texture of its own, because the slots must be able to show different
        // sheets.
        const Ref<Texture> texture = TargetTextureFactory::Create(size.x, size.y);
        slot->ApplyTexture(texture, decoration.FondantColor());
        TargetTextureUpdater::UpdateTexture(*texture, uncut, size.x);
        sheets.emplace_back().UpdateData(size.x, size.y, uncut, decoration.FondantColor(),
                                         decoration.TargetLayerIndex(), decoration.SlotTarget());
    }
    // The record must be set first, since GenerateResults reads the sheets from storage and not
    // from this local list.
    SetResults(std::move(sheets));
    GenerateResults(step, results);
}

void FondantDecorationSlot::Reflect(TypeBuilder<FondantDecorationSlot>& type) {
    type.Base<ShapeCuttingTextureSlot>();
}

void FondantDecorationSlot::ApplyProperties(PropertyBlock& block) {
    // Static, so the two shader properties are built on the first call and shared by all slots
    // afterwards.
    static const ShaderProperty splatTex("_SplatTex"), splatColor("_SplatColor1");
    block.SetTexture(splatTex, appliedTexture);
    block.SetColor(splatColor, appliedColor);
}

void FondantDecorationTweenSettings::Reflect(TypeBuilder<FondantDecorationTweenSettings>& type) {
    using Self = FondantDecorationTweenSettings;
    type.Field("swapCameraTransitionTime", &Self::swapCameraTransitionTime)
        .Field("overviewStaggerTime", &Self::overviewStaggerTime)
        .Field("overiewHideDuration", &Self::overiewHideDuration)
        .Field("overviewHideMoveEase", &Self::overviewHideMoveEase)
        .Field("overviewHideScaleEase", &Self::overviewHideScaleEase)
        .Field("overviewHideStretchVertical", &Self::overviewHideStretchVertical)
        .Field("nextLayerTarget", &Self::nextLayerTarget)
        .Field("nextLayerTargetHorizontal", &Self::nextLayerTargetHorizontal)
        .Field("previousLayerTarget", &Self::previousLayerTarget)
        .Field("layerDropDirector", &Self::layerDropDirector);
}

}
