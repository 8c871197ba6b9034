/*
 * Shows the chef hat count as a bar that scales along x and as text, reading both numbers from the
 * context on each display.
 */
#include "game/hud/ingame/ScoreBar.h"

#include "app/user/UserService.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Text.h"
#include "game/Svc.h"

namespace Corvane::Project {

int ScoreBarContext::GetCurrentChefHats() const {
    const Ref<UserService> users = Svc::User();
    // Guards two cases, no user service and no current user; both give 0, so the bar is empty
    // instead of failing.
    return users && users->CurrentUser() ? users->CurrentUser()->ChefHatCount() : 0;
}

void ScoreBarVisualizer::Reflect(TypeBuilder<ScoreBarVisualizer>& type) {
    type.Base<Component>().Field("scoreBar", &ScoreBarVisualizer::scoreBar).Required();
    type.Field("scoreBarText", &ScoreBarVisualizer::scoreBarText).Required();
}

void ScoreBarVisualizer::OnDisplay() {
    const int hats = Data()->GetCurrentChefHats(), most = Data()->GetMaxChefHats();
    Tweens::Kill(scoreBar);
    // The cast avoids integer division, which would give 0 for 10 of 25 instead of 0.4. The clamp
    // holds the bar at full width, while the text shows the raw count.
    Tweens::ScaleX(scoreBar, Clamp01(float(hats) / float(most)), SCALE_TWEEN_DURATION);
    scoreBarText->SetText(fmt::format("{}/{}", hats, most));
}

}
