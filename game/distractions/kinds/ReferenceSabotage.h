/*
 * Declares what replaces clipboard references with a text or a decoy, once for pictures and once
 * for turning models. Each variant has step data with chances and replacements, a config that
 * looks them up, a wrapper around the original item, a distraction that puts the wrappers on the
 * board and a visualizer that draws them. The wrapper's style is the link between the last two:
 * the distraction sets it through the Change methods, and the visualizer branches on it. The
 * distractions keep the current step and their subscription between updates.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/layout/Alignment.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/distractions/Distraction.h"
#include "game/hud/clipboard/ClipboardContext.h"

namespace Corvane::Engine {
// Only Refs to these are held below, so a declaration is enough here; the source file includes the
// full types.
class Localize;
class UiImage;
}

// A reference on the clipboard shown as a description, or swapped for a decoy.
namespace Corvane::Project {

class StyledText;

// DisplayImage also covers models: in the 3D variant it means that the object is shown instead of
// the text.
enum class DistractionClipboardItemStyle { DisplayImage, DisplayText };

/// What may happen to the items of one step of the mini-game. Chances are from 0 to 1.
struct ReferenceSabotageStepData {
    enum class DistractionPriority { PreferShowDescription, PreferShowVisualSprite };

    static void Reflect(TypeBuilder<ReferenceSabotageStepData>& type);

    // Matters only when both chances succeed for the same item. A single success is used whatever
    // the priority says.
    bool HasShowDescriptionPriority() const {
        return distractionPriority == DistractionPriority::PreferShowDescription;
    }
    bool HasShowVisualPriority() const { return distractionPriority == DistractionPriority::PreferShowVisualSprite; }

    /// Which one wins when both are drawn.
    DistractionPriority distractionPriority = DistractionPriority::PreferShowDescription;
    // Rolled separately for each item, so they need not add up to 1, and items on one board can
    // turn out differently. With both at 0.5, about one item in four stays as it is.
    float showDescriptionChance = 0.5f, showVisualChance = 0.5f;
    // Its key is what reaches the wrapper and then Localize, so it has to be a localization term
    // and not the finished text.
    Term replacementTerm;
    Color replacementTextColor = Color::White;
    // May be left empty: the item then keeps its own picture and takes on only the colour below.
    Ref<Sprite> replacementImage;
    Color replacementImageColor = Color::White;
};

/// The same for a model.
struct ReferenceSabotage3DStepData {
    enum class DistractionPriority { PreferShowDescription, PreferShowModel };

    static void Reflect(TypeBuilder<ReferenceSabotage3DStepData>& type);

    bool HasShowDescriptionPriority() const {
        return distractionPriority == DistractionPriority::PreferShowDescription;
    }
    bool HasShowModelPriority() const { return distractionPriority == DistractionPriority::PreferShowModel; }
    /// Empty unless `overrideTransform`.
    std::optional<Project::SerializedTransform> SerializedTransform() const;

    DistractionPriority distractionPriority = DistractionPriority::PreferShowDescription;
    // The visual chance is for the model here. Both have the same names as in the picture data,
    // which lets one roll template serve both types.
    float showDescriptionChance = 0.5f, showVisualChance = 0.5f;
    Term replacementTerm;
    // Applies to the text only; a decoy model is shown without any tint from here.
    Color replacementTextColor = Color::White;
    // If this yields no object when the item is shown, the original model is used in its place.
    AssetReferenceGameObject replacementModel;
    bool overrideTransform = false;
    // Inside this struct the method SerializedTransform hides the type of that name, so the type
    // has to be written with its namespace.
    Project::SerializedTransform transformOverride;
};

/// For the references that are pictures.
class ReferenceSabotageConfig : public DistractionConfig {
public:
    using StepData = ReferenceSabotageStepData;

    static void Reflect(TypeBuilder<ReferenceSabotageConfig>& type);

    /// Carries a `DistractionClipboardItemVisualizer`.
    const Ref<SceneObject>& ItemTemplate() const { return itemTemplate; }
    // When false, the clipboard's own setting is left alone rather than set to false.
    bool ClearClipboardPopulatorOverride() const { return clearClipboardPopulatorOverride; }
    // Takes effect only on an update that altered at least one item, because otherwise the board
    // is not rebuilt.
    bool LimitClipboardItemCount() const { return limitClipboardItemCount; }
    int ClipboardItemCountLimit() const { return clipboardItemCountLimit; }
    bool OverrideLayoutGroupAlignment() const { return overrideLayoutGroupAlignment; }
    Alignment LayoutGroupAlignmentOverride() const { return layoutGroupAlignmentOverride; }
    /// By the mini-game's step.
    const StepData* TryGetStepData(int index) const;

private:
    Ref<SceneObject> itemTemplate;
    bool clearClipboardPopulatorOverride = false;
    bool limitClipboardItemCount = false;
    // Read only while limitClipboardItemCount is set. It then counts the items kept from the front
    // of the list, so the default of 0 keeps none.
    int clipboardItemCountLimit = 0;
    bool overrideLayoutGroupAlignment = false;
    Alignment layoutGroupAlignmentOverride = Alignment::TopLeft;
    std::vector<StepData> stepDataList;
};

/// For the references that are turning models.
class ReferenceSabotage3DConfig : public DistractionConfig {
public:
    using StepData = ReferenceSabotage3DStepData;

    static void Reflect(TypeBuilder<ReferenceSabotage3DConfig>& type);

    /// Carries a `Distraction3DClipboardItemVisualizer`.
    const Ref<SceneObject>& ItemTemplate() const { return itemTemplate; }
    // Null when the list has no entry for the step. The models are then still wrapped, but show as
    // they were.
    const StepData* TryGetStepData(int index) const;

private:
    Ref<SceneObject> itemTemplate;
    std::vector<StepData> stepDataList;
};

struct IDistractionClipboardItem : virtual IClipboardItem {
    virtual DistractionClipboardItemStyle GetDistractionStyle() const = 0;
    virtual void ChangeDescriptionTerm(std::string term) = 0;
    virtual void ChangeVisualSprite(Ref<Sprite> sprite) = 0;
    virtual void ChangeColor(std::optional<Color> color) = 0;
    /// Empty unless it shows a text.
    virtual std::string GetDescriptionTerm() const = 0;
};

struct IDistraction3DClipboardItem : virtual IClipboardRotatableGameObject {
    // Decides which branch the visualizer takes. Changing the model does not alter it, so a text
    // set earlier would still be the one on show.
    virtual DistractionClipboardItemStyle GetDistractionStyle() const = 0;
    virtual void ChangeDescriptionTerm(std::string term) = 0;
    /// The style stays as it is.
    virtual void ChangeGameObject(AssetReferenceGameObject model, std::optional<SerializedTransform> transform) = 0;
    virtual void ChangeColor(std::optional<Color> color) = 0;
    virtual std::string GetDescriptionTerm() const = 0;
};

/// A picture on the clipboard, perhaps shown otherwise.
class DistractableClipboardItem final : public Object, public IDistractionClipboardItem {
public:
    explicit DistractableClipboardItem(Held<IClipboardItem> item) : clipboardItem(std::move(item)) {}

    DistractionClipboardItemStyle GetDistractionStyle() const override { return distractionStyle; }
    void ChangeDescriptionTerm(std::string term) override;
    void ChangeVisualSprite(Ref<Sprite> sprite) override;
    // Independent of the style: the same colour is used for the text and for the picture. An empty
    // optional goes back to the original's colour.
    void ChangeColor(std::optional<Color> color) override { colorOverride = color; }
    std::string GetDescriptionTerm() const override;
    Ref<Sprite> GetVisualSprite() const override;
    Color GetColor() const override;

private:
    // The original has left the board once the wrappers are on it, but it is still asked for
    // whatever has no replacement.
    Held<IClipboardItem> clipboardItem;
    // The starting value makes an unaltered wrapper look like the item inside it.
    DistractionClipboardItemStyle distractionStyle = DistractionClipboardItemStyle::DisplayImage;
    Ref<Sprite> visualSpriteOverride;
    std::string visualTextOverrideTerm;
    std::optional<Color> colorOverride;
};

/// A turning model on the clipboard, perhaps shown otherwise.
class Distractable3DClipboardItem final : public Object, public IDistraction3DClipboardItem {
public:
    explicit Distractable3DClipboardItem(Held<IClipboardRotatableGameObject> item) : clipboardItem(std::move(item)) {}

    DistractionClipboardItemStyle GetDistractionStyle() const override { return distractionStyle; }
    void ChangeDescriptionTerm(std::string term) override;
    void ChangeGameObject(AssetReferenceGameObject model, std::optional<SerializedTransform> transform) override;
    void ChangeColor(std::optional<Color> color) override { colorOverride = color; }
    std::string GetDescriptionTerm() const override;
    // The picture has no replacement in the model variant, so this goes straight to the original.
    Ref<Sprite> GetVisualSprite() const override { return clipboardItem->GetVisualSprite(); }
    Color GetColor() const override { return colorOverride.value_or(clipboardItem->GetColor()); }
    Ref<SceneObject> GetVisualGameObject() const override;
    std::optional<SerializedTransform> GetTransformOverride() const override;
    Vector3 GetOffsetRotation() const override { return clipboardItem->GetOffsetRotation(); }
    Vector3 GetBaseRotation() const override;

private:
    Held<IClipboardRotatableGameObject> clipboardItem;
    DistractionClipboardItemStyle distractionStyle = DistractionClipboardItemStyle::DisplayImage;
    // Supplies both the pose and the base rotation. While empty, each of them comes from the
    // original item.
    std::optional<SerializedTransform> transformOverride;
    AssetReferenceGameObject visualOverride;
    std::string visualTextOverrideTerm;
    std::optional<Color> colorOverride;
};

class ReferenceSabotageDistraction final : public BaseDistraction<ReferenceSabotageConfig, IMiniGameWithClipboard> {
protected:
    void OnInitialize(Ref<ReferenceSabotageConfig> config, Ref<IMiniGameWithClipboard> miniGame) override;
    void OnMiniGameStarted() override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    void ApplyClipboardOverrides();
    void OnClipboardUpdated(int stepIndex);
    std::shared_ptr<DistractableClipboardItem> Wrap(Held<IClipboardItem> item);

    // Valid only within one update: cleared before the items are wrapped, raised by Wrap, and then
    // read to decide whether to rebuild.
    bool clipboardWasChanged = false;
    int stepIndex = 0;
    // Held from initialization until the mini-game finishes or stops. It must not outlive this
    // object, to which its handler is bound.
    Subscription clipboardUpdatedForStep;
};

// Has no flag for changes as the picture variant does, since it rebuilds the board whenever at
// least one model could be wrapped.
class ReferenceSabotage3DDistraction final : public BaseDistraction<ReferenceSabotage3DConfig, IMiniGameWithClipboard> {
protected:
    void OnInitialize(Ref<ReferenceSabotage3DConfig> config, Ref<IMiniGameWithClipboard> miniGame) override;
    void OnMiniGameStarted() override;
    void OnMiniGameFinished(bool fromTimerElapsed) override;
    void OnMiniGameStopped() override;

private:
    void OnClipboardUpdated(int stepIndex);
    /// Whether it was changed.
    bool TryOverride(Distractable3DClipboardItem& item);

    int stepIndex = 0;
    Subscription clipboardUpdatedForStep;
};

/// A clipboard picture, or the text that stands for it.
class DistractionClipboardItemVisualizer final : public DataVisualizer<IClipboardItem> {
public:
    static void Reflect(TypeBuilder<DistractionClipboardItemVisualizer>& type);

private:
    // Accepts any IClipboardItem, wrapped or not, because the template can also be given items
    // from an update that altered nothing.
    void OnInitialize() override;

    Ref<UiImage> visual;
    Ref<StyledText> descriptionText;
    Ref<Localize> localize;
};

/// A clipboard model, or the text that stands for it.
class Distraction3DClipboardItemVisualizer final : public DataVisualizer<IDistraction3DClipboardItem> {
public:
    static void Reflect(TypeBuilder<Distraction3DClipboardItemVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<StyledText> textDisplay;
    Ref<Localize> localize;
    // The root stays and is only switched on or off, while the current model is replaced with the
    // data. The latter is null while a text is shown.
    Ref<SceneObject> visualRoot, currentVisualGameObject;
};

}
