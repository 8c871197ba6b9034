/*
 * Shows one fraction both as the fill of an image and as a rounded percentage.
 */
#include "game/ui/widgets/PrettyLoadingBar.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"

namespace Corvane::Project {

void PrettyLoadingBar::Reflect(TypeBuilder<PrettyLoadingBar>& type) {
    type.Base<Component>().Field("progressBarImage", &PrettyLoadingBar::progressBarImage).Required();
    type.Field("progressText", &PrettyLoadingBar::progressText).Required();
}

std::string PrettyLoadingBar::GetFractionToProgressText(float fraction) {
    // 0.424 gives "42%", and 0.996 already gives "100%". Values outside 0..1 aren't clamped here.
    return fmt::format("{}%", RoundToInt(fraction * 100));
}

void PrettyLoadingBar::UpdateProgress(float fraction) {
    // Clamped before both uses so that bar and text agree: 1.2 fills the bar and reads "100%".
    fraction = Clamp01(fraction);
    progressBarImage->SetFillAmount(fraction);
    progressText->SetText(GetFractionToProgressText(fraction));
}

}
