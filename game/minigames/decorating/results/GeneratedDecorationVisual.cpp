/*
 * Copies objects that earlier steps made, paint included, and dresses decorations in those copies.
 * The copy keeps the GUID of its source, and so does the link on the decoration that wears it, so
 * a stored placement can be led back to the source later. A visual is found by the decoration
 * config it stands in for, then copied, shown and applied, in that order.
 */
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/painting/results/ModelPaintingResultData.h"

namespace Corvane::Project {
namespace {

/// Each painting that a stored record put on `from` shows again on the same part of the copy.
void ClonePaintings(const SceneObject& from, const SceneObject& to) {
    // Visualizers are matched by their position in the two lists, so the copy must hold them in
    // the same order as its source. If one list is longer, its surplus is ignored.
    const auto sources = from.GetComponents<PaintingResultVisualizer>();
    const auto copies = to.GetComponents<PaintingResultVisualizer>();
    for (size_t i = 0; i < std::min(sources.size(), copies.size()); ++i) sources[i]->CloneTo(*copies[i]);
}

}

void GeneratedDecorationVisual::Reflect(TypeBuilder<GeneratedDecorationVisual>& type) {
    type.Base<ReferenceableObject>().Field("targetDecorationConfig",
                                           &GeneratedDecorationVisual::targetDecorationConfig);
}

Ref<SceneObject> GeneratedDecorationVisual::InstantiateCopy() {
    const Ref<GeneratedDecorationVisual> copy = Instantiate(Ref(this));
    ClonePaintings(*Owner(), *copy->Owner());
    copy->SetGuid(GetGuid());
    // The source may be inactive, and the copy would then start out inactive too.
    copy->Owner()->SetActive(true);
    return copy->Owner();
}

void PaintableGeneratedDecorationVisual::Reflect(TypeBuilder<PaintableGeneratedDecorationVisual>& type) {
    type.Base<GeneratedDecorationVisual>();
    type.Field("paintableGameObject", &PaintableGeneratedDecorationVisual::paintableGameObject).Required();
}

Ref<SceneObject> PaintableGeneratedDecorationVisual::InstantiateCopy() {
    const Ref<SceneObject> copy = GeneratedDecorationVisual::InstantiateCopy();
    // The painting lies on the painted part, which may be a child.
    const auto twin = copy->GetComponent<PaintableGeneratedDecorationVisual>();
    // If the painted part is the owner itself, the base has already cloned its paintings, and
    // doing it here again would repeat them.
    if (paintableGameObject != Owner() && twin && twin->paintableGameObject)
        ClonePaintings(*paintableGameObject, *twin->paintableGameObject);
    return copy;
}

Ref<IGeneratedDecorationVisual> FindGeneratedVisual(const GeneratedVisuals& visuals,
                                                    const Ref<DecorationConfig>& item) {
    // The search runs from the back, so of two visuals for the same item the one added later wins.
    // Empty entries are skipped.
    const auto found = std::find_if(visuals.rbegin(), visuals.rend(), [&](const auto& visual) {
        return visual && visual->TargetDecorationConfig() == item;
    });
    return found != visuals.rend() ? *found : nullptr;
}

void LogMissingGeneratedVisual(const DecorationConfig& item) {
    Log::Error("decoration config {} was marked to use generatedvisuals, but no matching generated decoration visual "
               "could be found",
               item.Name());
}

void WearCopyOf(IGeneratedDecorationVisual& visual, DecorationObject& decoration) {
    const Ref<SceneObject> copy = visual.InstantiateCopy();
    ShowAsResult(*copy);
    decoration.ApplyVisual(copy, true, true);
    // Storing a placement writes down the GUID of this link. It has to be that of the source,
    // which a rebuild can look up, and it can be set only once the visual has been applied.
    decoration.VisualLink()->SetGuid(visual.GetGuid());
}

void ShowAsResult(SceneObject& object) {
    // The toggle is optional; an object without one is only activated.
    if (const auto toggle = object.GetComponent<VisibleAsResultToggle>()) toggle->SetVisible(true);
    object.SetActive(true);
}

}
