/*
 * Passes a group's saturation to the listeners below it, which store it and apply it when they
 * build their meshes.
 */
#include "game/ui/widgets/Saturation.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void SaturationGroup::Reflect(TypeBuilder<SaturationGroup>& type) {
    type.Base<Component>().Field("saturation", &SaturationGroup::saturation).Shorthand();
}

void SaturationGroup::UpdateSaturation() {
    for (const auto& listener : onSaturationChangedListeners) {
        // A listener may have been destroyed since the list was gathered.
        if (listener) listener->OnSaturationChanged(saturation);
    }
}

void SaturationGroup::OnCreate() {
    // Inactive children are included so that they have the right value when they are shown later.
    onSaturationChangedListeners = GetComponentsInChildren<IOnSaturationChangedListener>(Inactive::Include);
    UpdateSaturation();
}

void SaturationGroup::OnLateUpdate() {
    // The last sent value starts at the lowest float, so the first late update sends the
    // saturation even if it hasn't changed since OnCreate.
    if (saturation == currentSaturation) return;
    UpdateSaturation();
    currentSaturation = saturation;
}

void SaturatedImage::Reflect(TypeBuilder<SaturatedImage>& type) {
    type.Base<UiImage>().Field("saturation", &SaturatedImage::saturation);
}

void SaturatedImage::BuildMesh(UiMesh& mesh, const Rect& rect) {
    UiImage::BuildMesh(mesh, rect);
    mesh.SetSaturation(saturation);
}

}
