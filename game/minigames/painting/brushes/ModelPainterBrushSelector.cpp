/*
 * Shows a pot's colour, size and selection, and passes touches on to the painter. The painter
 * hands itself over through Initialize and calls UpdateState whenever its channel or config
 * changes. A touch doesn't mark the pot directly: it goes to SwitchBrush, which updates all the
 * painter's pots, so the old one is deselected in the same pass. Until Initialize has run there is
 * no painter, and only UpdateState checks for that.
 */
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"

#include "engine/core/Reflection.h"
#include "game/minigames/painting/brushes/ModelPainter.h"

namespace Corvane::Project {

void ModelPaintingSizeIndication::Reflect(TypeBuilder<ModelPaintingSizeIndication>& type) {
    type.Base<Component>()
        .Field("alwaysVisibleIndicators", &ModelPaintingSizeIndication::alwaysVisibleIndicators)
        .Field("visibleAtSelectionIndicators", &ModelPaintingSizeIndication::visibleAtSelectionIndicators)
        .Field("selectorSize", &ModelPaintingSizeIndication::selectorSize);
}

// For a Medium brush, only an indication whose own selectorSize is Medium shows its objects; the
// others hide theirs.
void ModelPaintingSizeIndication::ConfigureAlwaysVisibleIndicators(BrushConfig::SelectorSize size) {
    for (const auto& indicator : alwaysVisibleIndicators) indicator->SetActive(size == selectorSize);
}

void ModelPaintingSizeIndication::ToggleVisibleOnSelectionIndicators(BrushConfig::SelectorSize size, bool selected) {
    for (const auto& indicator : visibleAtSelectionIndicators) indicator->SetActive(selected && size == selectorSize);
}

void ModelPainterBrushSelector::Reflect(TypeBuilder<ModelPainterBrushSelector>& type) {
    type.Base<InteractiveObject>()
        .Field("brushChannel", &ModelPainterBrushSelector::brushChannel)
        .Field("selectedScale", &ModelPainterBrushSelector::selectedScale)
        .Field("defaultScale", &ModelPainterBrushSelector::defaultScale)
        .Field("sizeIndications", &ModelPainterBrushSelector::sizeIndications)
        .Field("colorRenderers", &ModelPainterBrushSelector::colorRenderers)
        .Field("outlineRenderers", &ModelPainterBrushSelector::outlineRenderers)
        .Field("selectSound", &ModelPainterBrushSelector::selectSound);
}

// Looks the brush up afresh on each call, so it follows a config that the painter has replaced.
// Don't keep the reference beyond that config's life.
const BrushConfig& ModelPainterBrushSelector::Config() const {
    return modelPainter->CurrentConfig()->GetBrushForChannel(brushChannel);
}

// The painter calls this each time it is enabled, hence the early return. modelPainter must be set
// before Config is used.
void ModelPainterBrushSelector::Initialize(Ref<ModelPainter> painter) {
    if (isInitialized) return;
    modelPainter = std::move(painter);
    for (const auto& indication : sizeIndications) indication->ConfigureAlwaysVisibleIndicators(Config().selectorSize);
    UpdateState();
    // Set after UpdateState, so that the pot selected at the start makes no sound.
    isInitialized = true;
}

void ModelPainterBrushSelector::UpdateState() {
    if (!modelPainter) return;
    SetSelected(modelPainter->CurrentBrushChannel() == brushChannel);
    for (const auto& renderer : colorRenderers) renderer->properties.SetColor("_BaseColor", Config().color);
}

// Applies the whole look even if the selection stays the same, since the brush size in the config
// may have changed.
void ModelPainterBrushSelector::SetSelected(bool selected) {
    Owner()->SetLocalScale(Vector3(selected ? selectedScale : defaultScale));
    for (const auto& outline : outlineRenderers) outline->SetActive(selected);
    for (const auto& indication : sizeIndications)
        indication->ToggleVisibleOnSelectionIndicators(Config().selectorSize, selected);
    // Sounds only on the change from unselected to selected, so refreshes stay silent. isSelected
    // must keep its old value until this test is done.
    if (selected && !isSelected && isInitialized) selectSound.Play(Owner());
    isSelected = selected;
}

// Touching the pot that is already selected sends the brush event again, but plays no sound.
void ModelPainterBrushSelector::OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) {
    InteractiveObject::OnObjectGrabbed(controller, mousePosition);
    modelPainter->SwitchBrush(brushChannel, true);
}

}
