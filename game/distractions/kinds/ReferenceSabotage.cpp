/*
 * Swaps items on a mini-game's clipboard for a text or a decoy, by chance and by step. Each
 * clipboard update makes the distraction read the items, put wrappers around them, roll two
 * chances per wrapped item if the step has data, and hand the wrappers back to the board. The
 * wrappers answer with their replacement where one is set and with the original item otherwise.
 * The visualizers on the item template then read the wrapper's style to choose between text and
 * picture or model. Pictures and models take parallel paths that differ in when the board is
 * rebuilt.
 */
#include "game/distractions/kinds/ReferenceSabotage.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/text/Strings.h"
#include "game/hud/clipboard/ClipboardItemViews.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {
namespace {

// A step without an entry gives null, which callers take as leaving the item alone. With three
// entries, index 2 gives the last one, while -1 and 3 both give null. std::ssize is signed, so the
// comparison does not turn a negative index into a huge one.
template <class TStepData> const TStepData* StepAt(const std::vector<TStepData>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

/// r1 for the description, then r2 for the picture or model.
struct Draw {
    bool description, visual;
};

// Both numbers are taken before either is compared, so each item uses up two random values
// whatever its outcome. With both chances at 0.5, rolls of 0.3 and 0.8 give description only. The
// rolls are independent, so about a quarter of the items draw neither and a quarter draw both; if
// the description has priority, about half end up as text and a quarter as a decoy.
template <class TStepData> Draw Roll(const TStepData& data) {
    const float r1 = Random::Shared().Value();
    const float r2 = Random::Shared().Value();
    return {r1 <= data.showDescriptionChance, r2 <= data.showVisualChance};
}

// Shared by both visualizers. Fitting is switched on in both directions so that the rectangle
// follows the length of the text, which changes with the term and the language.
void ShowText(StyledText& text, Localize& localize, const std::string& term, Color color) {
    text.Owner()->SetActive(true);
    localize.SetTerm(term);
    text.SetColor(color);
    const Ref<RectTransform> rect = text.GetRectTransform();
    rect->fitWidth = rect->fitHeight = true;
}

}

void ReferenceSabotageStepData::Reflect(TypeBuilder<ReferenceSabotageStepData>& type) {
    using StepData = ReferenceSabotageStepData;
    type.Field("distractionPriority", &StepData::distractionPriority)
        .Field("showDescriptionChance", &StepData::showDescriptionChance)
        .Field("showVisualChance", &StepData::showVisualChance)
        .Field("replacementTerm", &StepData::replacementTerm)
        .Field("replacementTextColor", &StepData::replacementTextColor)
        .Field("replacementImage", &StepData::replacementImage)
        .Field("replacementImageColor", &StepData::replacementImageColor);
}

void ReferenceSabotageConfig::Reflect(TypeBuilder<ReferenceSabotageConfig>& type) {
    using Self = ReferenceSabotageConfig;
    type.Base<DistractionConfig>()
        .Record()
        .Field("itemTemplate", &Self::itemTemplate)
        .Required()
        .Field("clearClipboardPopulatorOverride", &Self::clearClipboardPopulatorOverride)
        .Field("limitClipboardItemCount", &Self::limitClipboardItemCount)
        .Field("clipboardItemCountLimit", &Self::clipboardItemCountLimit)
        .Field("overrideLayoutGroupAlignment", &Self::overrideLayoutGroupAlignment)
        .Field("layoutGroupAlignmentOverride", &Self::layoutGroupAlignmentOverride)
        .Field("stepDataList", &Self::stepDataList);
}

const ReferenceSabotageConfig::StepData* ReferenceSabotageConfig::TryGetStepData(int index) const {
    return StepAt(stepDataList, index);
}

void ReferenceSabotage3DStepData::Reflect(TypeBuilder<ReferenceSabotage3DStepData>& type) {
    using StepData = ReferenceSabotage3DStepData;
    type.Field("distractionPriority", &StepData::distractionPriority)
        .Field("showDescriptionChance", &StepData::showDescriptionChance)
        .Field("showVisualChance", &StepData::showVisualChance)
        .Field("replacementTerm", &StepData::replacementTerm)
        .Field("replacementTextColor", &StepData::replacementTextColor)
        .Field("replacementModel", &StepData::replacementModel)
        .Field("overrideTransform", &StepData::overrideTransform)
        .Field("transformOverride", &StepData::transformOverride);
}

// The return type is looked up outside the class, so the plain name still means the type here,
// although the method bears the same name.
std::optional<SerializedTransform> ReferenceSabotage3DStepData::SerializedTransform() const {
    if (!overrideTransform) return {};
    return transformOverride;
}

void ReferenceSabotage3DConfig::Reflect(TypeBuilder<ReferenceSabotage3DConfig>& type) {
    type.Base<DistractionConfig>()
        .Record()
        .Field("itemTemplate", &ReferenceSabotage3DConfig::itemTemplate)
        .Required()
        .Field("stepDataList", &ReferenceSabotage3DConfig::stepDataList);
}

const ReferenceSabotage3DConfig::StepData* ReferenceSabotage3DConfig::TryGetStepData(int index) const {
    return StepAt(stepDataList, index);
}

// The wrappers

void DistractableClipboardItem::ChangeDescriptionTerm(std::string term) {
    // The last change decides the style: a text set after a sprite hides the sprite, and the other
    // way round. The value that lost stays stored but is not reported.
    visualTextOverrideTerm = std::move(term);
    distractionStyle = DistractionClipboardItemStyle::DisplayText;
}

void DistractableClipboardItem::ChangeVisualSprite(Ref<Sprite> sprite) {
    visualSpriteOverride = std::move(sprite);
    distractionStyle = DistractionClipboardItemStyle::DisplayImage;
}

// The term is trimmed only for the test. A term of nothing but blanks comes back empty, while one
// with blanks around it is returned exactly as it was set.
std::string DistractableClipboardItem::GetDescriptionTerm() const {
    const bool shows =
        distractionStyle == DistractionClipboardItemStyle::DisplayText && !Trim(visualTextOverrideTerm).empty();
    return shows ? visualTextOverrideTerm : std::string();
}

// A missing replacement falls back to the original picture, so a step without a replacement image
// still shows the item, though in the replacement colour.
Ref<Sprite> DistractableClipboardItem::GetVisualSprite() const {
    if (distractionStyle == DistractionClipboardItemStyle::DisplayImage && visualSpriteOverride)
        return visualSpriteOverride;
    return clipboardItem->GetVisualSprite();
}

Color DistractableClipboardItem::GetColor() const {
    return colorOverride.value_or(clipboardItem->GetColor());
}

void Distractable3DClipboardItem::ChangeDescriptionTerm(std::string term) {
    visualTextOverrideTerm = std::move(term);
    distractionStyle = DistractionClipboardItemStyle::DisplayText;
}

void Distractable3DClipboardItem::ChangeGameObject(AssetReferenceGameObject model,
                                                   std::optional<SerializedTransform> transform) {
    // The style is not touched, so a wrapper that has had no text set keeps DisplayImage and the
    // visualizer takes its model branch.
    visualOverride = std::move(model);
    transformOverride = std::move(transform);
}

std::string Distractable3DClipboardItem::GetDescriptionTerm() const {
    const bool shows =
        distractionStyle == DistractionClipboardItemStyle::DisplayText && !Trim(visualTextOverrideTerm).empty();
    return shows ? visualTextOverrideTerm : std::string();
}

// Two things must hold for the decoy to appear: a reference was set, and it yields an object. If
// either fails, the item's own model is returned.
Ref<SceneObject> Distractable3DClipboardItem::GetVisualGameObject() const {
    if (visualOverride) {
        if (const Ref<SceneObject> decoy = visualOverride.Get()) return decoy;
    }
    return clipboardItem->GetVisualGameObject();
}

std::optional<SerializedTransform> Distractable3DClipboardItem::GetTransformOverride() const {
    return transformOverride ? transformOverride : clipboardItem->GetTransformOverride();
}

// Has to agree with GetTransformOverride: a caller that asks only for the base rotation gets the
// same angles as one that reads the override.
Vector3 Distractable3DClipboardItem::GetBaseRotation() const {
    return transformOverride ? transformOverride->eulerAngles : clipboardItem->GetBaseRotation();
}

// Pictures

void ReferenceSabotageDistraction::OnInitialize(Ref<ReferenceSabotageConfig>, Ref<IMiniGameWithClipboard> game) {
    stepIndex = 0;
    // The addition is evaluated first, and the subscription it returns is then stored. The handler
    // is bound to this object, so the stored subscription is what ends the calls later.
    clipboardUpdatedForStep = game->ClipboardUpdatedForStep +=
        {this, &ReferenceSabotageDistraction::OnClipboardUpdated};
}

void ReferenceSabotageDistraction::OnMiniGameStarted() {
    ApplyClipboardOverrides();
}

void ReferenceSabotageDistraction::OnMiniGameFinished(bool) {
    // From here on the board may change without being sabotaged again. Stopping does the same,
    // because a mini-game can be stopped without having finished.
    clipboardUpdatedForStep.Reset();
}

void ReferenceSabotageDistraction::OnMiniGameStopped() {
    clipboardUpdatedForStep.Reset();
}

// Runs at the start and again at each update. A board that did not exist at the start, where this
// returns early, therefore still gets its template and layout before its items are replaced.
void ReferenceSabotageDistraction::ApplyClipboardOverrides() {
    const Ref<IClipboardContext> clipboard = MiniGame()->GetClipboardContext();
    if (!clipboard) return;
    if (Config()->ClearClipboardPopulatorOverride()) clipboard->SetClearPopulatorOverride(true);
    clipboard->AddVisualizerOverride(Config()->ItemTemplate());
    if (Config()->OverrideLayoutGroupAlignment())
        clipboard->SetLayoutGroupAlignmentOverride(Config()->LayoutGroupAlignmentOverride());
}

void ReferenceSabotageDistraction::OnClipboardUpdated(int step) {
    ApplyClipboardOverrides();
    const Ref<IClipboardContext> clipboard = MiniGame()->GetClipboardContext();
    if (!clipboard) return;
    const std::vector<Held<IClipboardItem>> items = clipboard->GetItems();
    // Must be set before the loop below, because Wrap picks its step data by this field.
    stepIndex = step;
    if (items.empty()) return;

    // Wrap raises this flag for each item it alters. Without the reset, a change made in an
    // earlier update would rebuild the board even when nothing was drawn this time.
    clipboardWasChanged = false;
    std::vector<std::shared_ptr<DistractableClipboardItem>> wrappers;
    for (const Held<IClipboardItem>& item : items) wrappers.push_back(Wrap(item));
    // The wrappers are dropped here and the board keeps its original items, so the item limit has
    // no effect on an update in which nothing was changed.
    if (!clipboardWasChanged) return;

    // The items were copied into a list of their own and the wrappers hold on to them, so clearing
    // the board does not take away what the wrappers read from.
    clipboard->Clear();
    int count = int(wrappers.size());
    // With five items and a limit of 3 the first three go back in their old order; with two items
    // both do. A limit of 0 leaves the board empty.
    if (Config()->LimitClipboardItemCount()) count = std::min(count, Config()->ClipboardItemCountLimit());
    for (int i = 0; i < count; ++i) clipboard->AddItem(wrappers[i]);
    if (const Ref<IClipboardRefresh> refresh = MiniGame()->ClipboardRefresh()) refresh->Refresh();
}

// Returns a wrapper in every case. Without step data or a successful draw it has no replacements
// and passes on the original's picture and colour, so it can share the board with altered ones.
std::shared_ptr<DistractableClipboardItem> ReferenceSabotageDistraction::Wrap(Held<IClipboardItem> item) {
    auto wrapper = std::make_shared<DistractableClipboardItem>(std::move(item));
    const ReferenceSabotageConfig::StepData* data = Config()->TryGetStepData(stepIndex);
    if (!data) return wrapper;
    const Draw draw = Roll(*data);
    if (!draw.description && !draw.visual) return wrapper;

    // If only one was drawn, that one is used and the priority is not asked. If both were drawn,
    // the priority decides, and the else branch can rely on the visual having been drawn.
    const bool description = draw.description && (!draw.visual || data->HasShowDescriptionPriority());
    if (description) {
        wrapper->ChangeDescriptionTerm(data->replacementTerm.key);
        wrapper->ChangeColor(data->replacementTextColor);
    } else {
        wrapper->ChangeVisualSprite(data->replacementImage);
        wrapper->ChangeColor(data->replacementImageColor);
    }
    clipboardWasChanged = true;
    return wrapper;
}

// Models

void ReferenceSabotage3DDistraction::OnInitialize(Ref<ReferenceSabotage3DConfig>, Ref<IMiniGameWithClipboard> game) {
    stepIndex = 0;
    clipboardUpdatedForStep = game->ClipboardUpdatedForStep +=
        {this, &ReferenceSabotage3DDistraction::OnClipboardUpdated};
}

void ReferenceSabotage3DDistraction::OnMiniGameStarted() {
    if (const Ref<IClipboardContext> clipboard = MiniGame()->GetClipboardContext())
        clipboard->AddVisualizerOverride(Config()->ItemTemplate());
}

void ReferenceSabotage3DDistraction::OnMiniGameFinished(bool) {
    clipboardUpdatedForStep.Reset();
}

void ReferenceSabotage3DDistraction::OnMiniGameStopped() {
    clipboardUpdatedForStep.Reset();
}

void ReferenceSabotage3DDistraction::OnClipboardUpdated(int step) {
    const Ref<IClipboardContext> clipboard = MiniGame()->GetClipboardContext();
    if (!clipboard) return;
    clipboard->AddVisualizerOverride(Config()->ItemTemplate());
    const std::vector<Held<IClipboardItem>> items = clipboard->GetItems();
    // TryOverride reads the step from here, so this has to come before the items are wrapped.
    stepIndex = step;
    if (items.empty()) return;

    // The template shows only wrapped models, so every one of them goes back wrapped, changed or not.
    std::vector<Held<IClipboardItem>> shown;
    bool wrappedAny = false;
    for (const Held<IClipboardItem>& item : items) {
        const Held<IClipboardRotatableGameObject> model = item.Cast<IClipboardRotatableGameObject>();
        if (!model) {
            Log::Error(
                "Could not apply distraction because the clipboard item is not a IClipboardRotatableGameObject.");
            // An item that cannot be wrapped keeps its place in the list, so the order on the
            // board is preserved.
            shown.push_back(item);
            continue;
        }
        auto wrapper = std::make_shared<Distractable3DClipboardItem>(model);
        // The result is not needed: unlike the picture variant, the rebuild below depends on
        // whether something was wrapped, not on whether it was altered.
        TryOverride(*wrapper);
        shown.emplace_back(std::move(wrapper));
        wrappedAny = true;
    }
    // With no model among the items the board is left exactly as it was, without clearing or
    // refreshing.
    if (!wrappedAny) return;

    clipboard->Clear();
    for (Held<IClipboardItem>& item : shown) clipboard->AddItem(std::move(item));
    if (const Ref<IClipboardRefresh> refresh = MiniGame()->ClipboardRefresh()) refresh->Refresh();
}

// Follows the same choice as Wrap for pictures, but the decoy model gets no colour, only its own
// pose if the step data asks for one.
bool ReferenceSabotage3DDistraction::TryOverride(Distractable3DClipboardItem& item) {
    const ReferenceSabotage3DConfig::StepData* data = Config()->TryGetStepData(stepIndex);
    if (!data) return false;
    const Draw draw = Roll(*data);
    if (!draw.description && !draw.visual) return false;

    if (draw.description && (!draw.visual || data->HasShowDescriptionPriority())) {
        item.ChangeDescriptionTerm(data->replacementTerm.key);
        item.ChangeColor(data->replacementTextColor);
    } else {
        item.ChangeGameObject(data->replacementModel, data->SerializedTransform());
    }
    return true;
}

// Views

void DistractionClipboardItemVisualizer::Reflect(TypeBuilder<DistractionClipboardItemVisualizer>& type) {
    using Self = DistractionClipboardItemVisualizer;
    type.Base<Component>()
        .Field("visual", &Self::visual)
        .Required()
        .Field("descriptionText", &Self::descriptionText)
        .Required()
        .Field("localize", &Self::localize)
        .Required();
}

void DistractionClipboardItemVisualizer::OnInitialize() {
    const Held<IDistractionClipboardItem> distracted = Data().Cast<IDistractionClipboardItem>();
    // The cast yields nothing for an item that was never wrapped, for instance after an update
    // that changed none. Such an item goes on to the picture branch below.
    if (distracted && distracted->GetDistractionStyle() == DistractionClipboardItemStyle::DisplayText) {
        ShowText(*descriptionText, *localize, distracted->GetDescriptionTerm(), distracted->GetColor());
        visual->Owner()->SetActive(false);
        return;
    }
    // Both objects are switched in each branch, so the result does not depend on how the template
    // was saved or on what it showed before.
    descriptionText->Owner()->SetActive(false);
    visual->Owner()->SetActive(true);
    visual->SetSprite(Data()->GetVisualSprite());
    visual->SetColor(Data()->GetColor());
    visual->SetEnabled(bool(visual->sprite));
    // Without a sprite the image is off already, and there is no native size to divide by in the
    // scaling below.
    if (!visual->sprite) return;
    visual->SetNativeSize();
    // Scaled down, as the board's own pictures are, to the room that its parent gives it.
    const Vector2 fit = RectTransform::Of(visual->Owner()->Parent())->Size() / visual->NativeSize();
    // One factor for all axes keeps the proportions. A 200 by 100 picture in a 100 by 100 parent
    // gives 0.5 and 1, so it is scaled by 0.5 to 100 by 50. The 1 caps the factor, so a smaller
    // picture is not enlarged.
    visual->Owner()->SetLocalScale(Vector3(std::min({fit.x, fit.y, 1.0f})));
}

void Distraction3DClipboardItemVisualizer::Reflect(TypeBuilder<Distraction3DClipboardItemVisualizer>& type) {
    using Self = Distraction3DClipboardItemVisualizer;
    type.Base<Component>()
        .Field("textDisplay", &Self::textDisplay)
        .Required()
        .Field("localize", &Self::localize)
        .Required()
        .Field("visualRoot", &Self::visualRoot)
        .Required();
}

void Distraction3DClipboardItemVisualizer::OnInitialize() {
    if (Data()->GetDistractionStyle() == DistractionClipboardItemStyle::DisplayText) {
        if (currentVisualGameObject) currentVisualGameObject->SetActive(false);
        // The field is emptied in the same step as the model is destroyed, so OnDisplay finds null
        // and returns instead of turning a destroyed object.
        Destroy(std::exchange(currentVisualGameObject, nullptr));
        ShowText(*textDisplay, *localize, Data()->GetDescriptionTerm(), Data()->GetColor());
        visualRoot->SetActive(false);
        return;
    }
    visualRoot->SetActive(true);
    textDisplay->Owner()->SetActive(false);
    ReplaceClipboardModel(currentVisualGameObject, visualRoot, *Data());
}

void Distraction3DClipboardItemVisualizer::OnDisplay() {
    if (!currentVisualGameObject || !Data()) return;
    const std::optional<SerializedTransform> pose = Data()->GetTransformOverride();
    // The offset comes from the wrapped item, so a decoy turns along just as the original would.
    // An offset of 30 degrees about y on a pose of 90 gives 120. The angles are set anew from
    // their parts, not added to the current ones, so they do not build up.
    currentVisualGameObject->SetLocalEuler(Data()->GetOffsetRotation() +
                                           (pose ? pose->eulerAngles : Data()->GetBaseRotation()));
}

}
