/*
 * Holds the settings of the two etch games and the helper that works out how a cut piece looks.
 * The games read their settings through interfaces rooted in `IEtchBaseConfig`, which two families
 * of classes implement. The plain configs own their step list, while the overrides answer with a
 * value of their own or pass the question on to the config they override. After loading, the
 * configs write their clipboard behaviour into the steps they own, so a step can tell whether its
 * goal is shown in words without asking its config. Step indexes start at 0, and an index outside
 * the list throws `std::out_of_range`.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/core/cutting/PolygonTarget.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"

namespace Corvane::Project {

class DecorationConfig;

/// The look of one cut.
struct EtchMaterialConfig {
    static void Reflect(TypeBuilder<EtchMaterialConfig>& type);

    Ref<Material> material;
    /// Take colours or a dirtiness from earlier steps. Without such outputs the flags are logged and ignored.
    bool applyColorOutput = false;
    // Read only when `applyColorOutput` is set; the two cream slots and `mixRecipeIndex` depend on
    // their own flags in the same way.
    ColorSlot colorSlot = ColorSlot::Slot1;
    bool applyCreamColorOutput = false;
    ColorSlot creamColorSlot1 = ColorSlot::Slot1, creamColorSlot2 = ColorSlot::Slot1;
    bool applyMixConsistency = false;
    int mixRecipeIndex = 0;
};

/// One slab.
struct EtchBaseStepConfig {
    static void Reflect(TypeBuilder<EtchBaseStepConfig>& type);

    Ref<ReferenceId> cakeId;
    // `MaximumGameTime` adds these up, so three steps left at the default make a game of 90.
    float stepDuration = 30;
    bool matchThicknessToWidth = false;
    float thickness = 0.1f;
    AssetReferenceGameObject pedestalTemplate, platformTemplate;
    /// Used in turn for successive cuts; at least one.
    std::vector<EtchMaterialConfig> etchMaterialConfigs;
    // Stacking takes half of `y` as the reach of the slab below the cutter when it works out how
    // far the cutter must rise above the pile.
    Vector2 cutArea{1, 1};
    Vector3 outputScale{1, 1, 1};
    AssetReferenceSprite guidelineSprite;
    float guidelineSize = 1;
    Vector2 guidelinePositionOffset;
    /// The decorations that the rebuilt cake, and its mirrored twin, can stand in for.
    Ref<DecorationConfig> targetDecorationConfig;
    bool alwaysShowInReveal = true, createMirroredDuplicate = false;
    Ref<ReferenceId> duplicateId;
    Ref<DecorationConfig> duplicateDecorationConfig;
    /// Set from the game's clipboard behaviour when the config is baked.
    bool useTextReference = false;
    // Its key goes to the clipboard when `useTextReference` is set, and the step's preview model
    // or target sprite is then not used.
    Term textReferenceTerm;

    // Writes false as well as true, so the value that came with the data does not survive
    // `OnAfterLoad`.
    void SetUseTextReference(bool value) { useTextReference = value; }
};

struct EtchStackingStepConfig : EtchBaseStepConfig {
    static void Reflect(TypeBuilder<EtchStackingStepConfig>& type);

    // World heights, compared with the top of the highest good piece and not measured from the
    // pedestal. With the defaults, a stack reaching 0.85 brings the warning and one reaching 1.1
    // ends the step. The prompt height should stay below the maximum, or the warning comes no
    // earlier than the end.
    float maximumHeight = 1.1f, dontHitTheCeilingPromptHeight = 0.8f;
    // May be left empty, in which case the step shows no model.
    AssetReferenceGameObject previewTemplate;
};

struct EtchCollectingStepConfig : EtchBaseStepConfig {
    static void Reflect(TypeBuilder<EtchCollectingStepConfig>& type);

    // May be left empty; the window then hides its target image.
    AssetReferenceSprite targetShapeSprite;
};

/// Turns a material config into what a piece is drawn with.
class IEtchBaseConfig;
class MiniGameSequenceStep;
class SequenceGenerationResults;

/// The colours and the dirtiness come from the outputs of earlier mixing steps; either may be missing.
class EtchMaterialHelper {
public:
    // Leaves both outputs empty, so a material config that asks for colours or dirtiness is logged
    // and drawn without them.
    EtchMaterialHelper() = default;
    EtchMaterialHelper(Ref<ColorOutputManager> colorOutputManager,
                       Ref<MixConsistencyOutputManager> mixConsistencyOutputManager)
        : colorOutputManager(std::move(colorOutputManager)),
          mixConsistencyOutputManager(std::move(mixConsistencyOutputManager)) {}

    /// With the outputs that `config` names among the results of the steps before `step`.
    static EtchMaterialHelper FindFor(const IEtchBaseConfig& config, const Ref<MiniGameSequenceStep>& step,
                                      const Ref<SequenceGenerationResults>& results);

    PropertyBlockMaterialPair GetPropertyBlockMaterialPair(const EtchMaterialConfig& config) const;
    static void DisableDirtiness(PropertyBlock& block);

private:
    // Both may be null and are tested at each use.
    Ref<ColorOutputManager> colorOutputManager;
    Ref<MixConsistencyOutputManager> mixConsistencyOutputManager;
};

/// What both etch games read of their settings.
class IEtchBaseConfig : public virtual IMiniGameConfig {
public:
    /// Its root has a `PolygonTarget`.
    virtual const AssetReferenceGameObject& PolygonResultTemplate() const = 0;
    /// Where an earlier mixing step left its dirtiness, and its colours.
    virtual Ref<ReferenceId> EtchConsistencyOutputManagerId() const = 0;
    virtual Ref<ReferenceId> ColorOutputId() const = 0;
    /// The rebuilt cake is something later steps assemble onto.
    virtual bool UseAsAssemblyTarget() const = 0;
    // `BaseStep` accepts 0 up to `StepCount() - 1`.
    virtual int StepCount() const = 0;
    virtual const EtchBaseStepConfig& BaseStep(int index) const = 0;
};

// `Step` has to derive from `EtchBaseStepConfig`: `BaseStep` hands the elements out as that type,
// and loading and timing use its members.
template <class Step> class EtchBaseMiniGameConfig : public MiniGameConfig, public virtual IEtchBaseConfig {
public:
    static void Reflect(TypeBuilder<EtchBaseMiniGameConfig>& type) {
        using Self = EtchBaseMiniGameConfig;
        type.template Base<MiniGameConfig>().Field("polygonResultTemplate", &Self::polygonResultTemplate).Required();
        type.Field("etchConsistencyOutputManagerId", &Self::etchConsistencyOutputManagerId);
        type.Field("colorOutputId", &Self::colorOutputId).Field("steps", &Self::steps).Required();
        type.Field("useAsAssemblyTarget", &Self::useAsAssemblyTarget);
    }

    /// A clipboard that shows text makes every step name its shape in words.
    void OnAfterLoad() override {
        MiniGameConfig::OnAfterLoad();
        for (Step& step : steps) step.SetUseTextReference(GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
    }

    const AssetReferenceGameObject& PolygonResultTemplate() const override { return polygonResultTemplate; }
    Ref<ReferenceId> EtchConsistencyOutputManagerId() const override { return etchConsistencyOutputManagerId; }
    Ref<ReferenceId> ColorOutputId() const override { return colorOutputId; }
    bool UseAsAssemblyTarget() const override { return useAsAssemblyTarget; }
    int StepCount() const override { return int(steps.size()); }
    // Refers into the vector, so the result is valid only while the list is left unchanged.
    const EtchBaseStepConfig& BaseStep(int index) const override { return steps.at(index); }
    const std::vector<Step>& Steps() const { return steps; }
    /// All the steps' durations.
    std::optional<float> MaximumGameTime() const override {
        // An empty list gives 0, not an empty optional. Steps of 30, 30 and 20 give 80.
        float sum = 0;
        for (const Step& step : steps) sum += step.stepDuration;
        return sum;
    }

private:
    AssetReferenceGameObject polygonResultTemplate;
    Ref<ReferenceId> etchConsistencyOutputManagerId, colorOutputId;
    std::vector<Step> steps;
    bool useAsAssemblyTarget = false;
};

// Gives the same element as `BaseStep`, but with the fields that only stacking has.
class IEtchStackingConfig : public virtual IEtchBaseConfig {
public:
    virtual const EtchStackingStepConfig& Step(int index) const = 0;
};

class IEtchCollectingConfig : public virtual IEtchBaseConfig {
public:
    virtual const EtchCollectingStepConfig& Step(int index) const = 0;
    virtual int PositiveFeedbackAmount() const = 0;
};

// `IEtchBaseConfig` is reached both through the template base and through the interface. Virtual
// inheritance keeps it a single subobject, so the getters in the template also answer calls made
// through `IEtchStackingConfig`. Without it, those would stay pure and the class could not be
// created.
class EtchStackingMiniGameConfig : public EtchBaseMiniGameConfig<EtchStackingStepConfig>, public IEtchStackingConfig {
public:
    static void Reflect(TypeBuilder<EtchStackingMiniGameConfig>& type);
    const EtchStackingStepConfig& Step(int index) const override { return Steps().at(index); }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;
};

class EtchCollectingMiniGameConfig : public EtchBaseMiniGameConfig<EtchCollectingStepConfig>,
                                     public IEtchCollectingConfig {
public:
    static void Reflect(TypeBuilder<EtchCollectingMiniGameConfig>& type);
    const EtchCollectingStepConfig& Step(int index) const override { return Steps().at(index); }
    int PositiveFeedbackAmount() const override { return positiveFeedbackAmount; }
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    // The number of praise prompts a game may still give at its start. `TryShowPositiveFeedback`
    // spreads them over the steps.
    int positiveFeedbackAmount = 2;
};

// Named arrays because a string literal cannot be a template argument. The text is also the key
// under which an override's steps are stored in the data, so changing it cuts existing data off.
inline constexpr char EtchStackingStepsField[] = "etchSteps";
inline constexpr char EtchCollectingStepsField[] = "etchCollectingSteps";

/// A challenge's own steps for an etch game, in the field that `StepsField` names; everything else comes from the
/// config it overrides.
template <class Config, class StepType, class Interface, const char* StepsField>
class EtchConfigOverride : public MiniGameConfigOverride<Config>, public Interface {
public:
    // Each overridable value has a flag beside it, and the value counts only when its flag is
    // true. `StepsField` supplies the key of the step list.
    static void Reflect(TypeBuilder<EtchConfigOverride>& type) {
        type.template Base<MiniGameConfigOverrideBase>()
            .Field("overrideEtchStepConfigs", &EtchConfigOverride::overrideEtchStepConfigs)
            .Field(StepsField, &EtchConfigOverride::etchSteps)
            .Field("overrideConsistencyOutputId", &EtchConfigOverride::overrideConsistencyOutputId)
            .Field("etchConsistencyOutputManagerId", &EtchConfigOverride::etchConsistencyOutputManagerId)
            .Field("overrideColorOutputId", &EtchConfigOverride::overrideColorOutputId)
            .Field("colorOutputId", &EtchConfigOverride::colorOutputId);
    }

    void OnAfterLoad() override {
        MiniGameConfigOverride<Config>::OnAfterLoad();
        // Without the flag, `Steps()` hands out the base config's list, whose text flags that
        // config sets in its own `OnAfterLoad`.
        if (!overrideEtchStepConfigs || !this->BaseConfig()) return;
        for (StepType& step : etchSteps)
            step.SetUseTextReference(this->GetClipboardBehaviour() == ClipboardBehaviour::TextOverride);
    }

    // Like the other getters that fall back on the base config, this uses `BaseConfig()` without a
    // test, so a base has to be assigned before the games read these settings. `OnAfterLoad` is
    // the one place that allows for none.
    const AssetReferenceGameObject& PolygonResultTemplate() const override {
        return this->BaseConfig()->PolygonResultTemplate();
    }
    Ref<ReferenceId> EtchConsistencyOutputManagerId() const override {
        // The flag decides, not the id: with the flag set, even an empty id replaces the one from
        // the base config.
        return overrideConsistencyOutputId ? etchConsistencyOutputManagerId
                                           : this->BaseConfig()->EtchConsistencyOutputManagerId();
    }
    Ref<ReferenceId> ColorOutputId() const override {
        return overrideColorOutputId ? colorOutputId : this->BaseConfig()->ColorOutputId();
    }
    bool UseAsAssemblyTarget() const override { return this->BaseConfig()->UseAsAssemblyTarget(); }
    // Count and access all go through `Steps()`, so they cannot disagree about which of the two
    // lists is in use.
    int StepCount() const override { return int(Steps().size()); }
    const EtchBaseStepConfig& BaseStep(int index) const override { return Steps().at(index); }
    const StepType& Step(int index) const override { return Steps().at(index); }
    // Both branches are lvalues of the same const vector type, so the reference is to a real list
    // and nothing is copied. If `Config` used another step type or returned its list by value,
    // this would no longer hold. The choice is the whole list or nothing: steps from the two
    // configs are not mixed.
    const std::vector<StepType>& Steps() const {
        return overrideEtchStepConfigs ? etchSteps : this->BaseConfig()->Steps();
    }

private:
    bool overrideEtchStepConfigs = false;
    std::vector<StepType> etchSteps;
    bool overrideConsistencyOutputId = false;
    Ref<ReferenceId> etchConsistencyOutputManagerId;
    bool overrideColorOutputId = false;
    Ref<ReferenceId> colorOutputId;
};

class EtchStackingConfigOverride : public EtchConfigOverride<EtchStackingMiniGameConfig, EtchStackingStepConfig,
                                                             IEtchStackingConfig, EtchStackingStepsField> {
public:
    static void Reflect(TypeBuilder<EtchStackingConfigOverride>& type);
};

class EtchCollectingConfigOverride : public EtchConfigOverride<EtchCollectingMiniGameConfig, EtchCollectingStepConfig,
                                                               IEtchCollectingConfig, EtchCollectingStepsField> {
public:
    static void Reflect(TypeBuilder<EtchCollectingConfigOverride>& type);
    // Has no field of its own here, so a challenge keeps the praise count of the config it
    // overrides.
    int PositiveFeedbackAmount() const override { return BaseConfig()->PositiveFeedbackAmount(); }
};

}
