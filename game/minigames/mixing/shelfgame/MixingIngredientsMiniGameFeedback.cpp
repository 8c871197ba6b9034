/*
 * Watches the tin while a layer is being filled and tells the player how it is going. Each update
 * measures the tin into the current result, judges colour and fill from that, and raises prompts
 * when a verdict changes. The `hasShown` flags and the previous states are what keep a condition
 * that lasts many frames from prompting on each of them. Grabbing and returning ingredients is
 * handled apart from the update: it moves the "pour me" prompt between bottles and stops a held
 * ingredient from knocking about what is in the tin.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/grabbing/MixingGrabbableObject.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/ColorMixing.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/liquids/LiquidSurface.h"
#include "game/minigames/mixing/results/TinMeasurement.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"
#include "game/minigames/mixing/shelfgame/MixingMiniGameWindow.h"
#include "game/minigames/mixing/use/IngredientPourBehaviour.h"

namespace Corvane::Project {

using Prompts = PromptId::PromptIds_Mixing;

void MixingIngredientsMiniGame::OnUpdate() {
    MiniGameCore::OnUpdate();
    // There is no recipe before the first layer or after the last, and everything below
    // dereferences it.
    if (!IsPlaying() || !CurrentRecipe()) return;
    // Once a layer is stored its record is final, so measuring stops until the next tin arrives.
    // The flashing slider and the hurry-up check go on in between.
    if (isLayerOpen) {
        // Must come before the fill display, which reads the result that is measured here.
        UpdateMixingResultsForCurrentLayer();
        UpdateFillDisplayState();
        CheckForEffectsTriggers(*CurrentRecipe(), *currentVolume);
    }
    // Reaching the volume exactly is enough: with a recipe volume of 300, the slider flashes at
    // 300 but not at 299.
    uiContext->slideButton.SetShouldSliderFlash(currentVolume->CurrentVolume() >= CurrentRecipe()->GetRecipeVolume());
    CheckHurryUp();
}

void MixingIngredientsMiniGame::UpdateMixingResultsForCurrentLayer() {
    // The window hears of it only when the measurement differs, not on each frame. The colour
    // check below runs either way.
    const bool changed = MeasureTin(*CurrentMixingResult(), *CurrentRecipe(), *currentVolume);
    if (currentVolume->IsColorMixingVolume()) CheckSurfaceColorCorrectness();
    if (changed) uiContext->TriggerRecipeStateUpdated();
}

// Reacts to the moment the colour becomes right, not to its staying right. With a maximum distance
// of 5 and distances of 7, 4, 3, 6 and 5 on successive frames, the particles play at the 4 and
// again at the last 5, while the prompt comes only at the 4.
void MixingIngredientsMiniGame::CheckSurfaceColorCorrectness() {
    const float distance = ColourDistance(Color32::From(currentVolume->Surface()->CurrentColor()),
                                          Color32::From(CurrentRecipe()->TargetColor()));
    const bool isCorrect = distance <= CurrentRecipe()->ColorMixingCorrectMaxDistance();
    // Stored before the early return below, so that leaving the right colour is remembered and
    // coming back to it counts as new.
    const bool wasCorrect = std::exchange(previousCorrectColorState, isCorrect);
    if (!isCorrect) return;
    // The cooldown depends on the particle system: a volume without one gets neither.
    if (!wasCorrect && currentVolume->CorrectColorParticleSystem()) {
        currentVolume->CorrectColorParticleSystem()->Play();
        currentVolume->TriggerAddVolumeCooldown(correctColorCoolDownTime);
    }
    if (std::exchange(hasShownCorrectColorPrompt, true)) return;
    DispatchOnShowPromptEvent(Prompts::GoodColor());
    ResetLastValidInteractionTime();
}

// Works the state out afresh on each call and prompts only when it differs from the last. A tin
// that goes from too much to neither state and back to too much therefore prompts again.
void MixingIngredientsMiniGame::UpdateFillDisplayState() {
    const FillDisplayState previous = std::exchange(currentFillDisplayState, FillDisplayState::None);
    // The state has already been reset to `None` here, so a tin with a fixed volume fraction never
    // shows a verdict.
    if (currentVolume->IsVolumeFractionFixed() || !config->ShowMixFillFeedback()) return;

    MixingResult& result = *CurrentMixingResult();
    const bool wantsSolids = CurrentRecipe()->GetRequiredUnits(IngredientType::Solid) > 0;
    // Too much is tested before complete, so a tin that has everything but too many solids is not
    // called perfect. If the recipe wants solids, the ratio must exceed the limit: with a limit of
    // 1.2, a fill of 1.2 passes and 1.25 is too much. If it wants none, a single solid is too
    // much.
    if (wantsSolids ? result.SolidFillRatio() > result.SolidsCompletionRatio() : result.SolidCount() > 0) {
        // Nothing here sets this back, so it stays on the layer's record even if the fill ratio
        // drops again.
        result.SetHasTriggeredOverspill(true);
        currentFillDisplayState = FillDisplayState::TooMuch;
    } else if (result.CompletedAllIngredients()) {
        currentFillDisplayState = FillDisplayState::Perfect;
    }
    if (currentFillDisplayState == previous || currentFillDisplayState == FillDisplayState::None) return;
    DispatchOnShowPromptEvent(currentFillDisplayState == FillDisplayState::Perfect ? Prompts::Perfect()
                                                                                   : Prompts::Oops());
}

void MixingIngredientsMiniGame::CheckHurryUp() {
    // Meant for the first layer alone, and only if that one uses the colour clipboard.
    if (hasShownHurryUpPrompt || currentRecipeIndex != 0 || !CurrentRecipe()->UseColorMixingClipboard()) return;
    // The clocks start a moment after play does.
    if (!alwaysOnTimer.IsRunning() || alwaysOnTimer.CurrentTime > gameTimer.MaxTime / 2) return;
    hasShownHurryUpPrompt = true;
    DispatchOnShowPromptEvent(Prompts::HurryUp());
    ResetLastValidInteractionTime();
}

bool MixingIngredientsMiniGame::ShouldShowSliderFeedback() {
    // False before the first tin, when there is no volume yet, and again as soon as anything has
    // been added to the current one.
    return currentVolume && !currentVolume->HasAddedAnyIngredients();
}

void MixingIngredientsMiniGame::ShowTutorial(bool fromTimer) {
    MiniGameCore::ShowTutorial(fromTimer);
    DispatchOnShowPromptEvent(Prompts::Tutorial());
    DispatchOnShowGestureEvent(GestureId::GestureIds_Mixing::Tutorial());
}

void MixingIngredientsMiniGame::OnObjectGrabbed(Ref<MixingGrabbableObject> grabbed) {
    const Ref<IngredientUseBehaviour>& behaviour = grabbed->IngredientObject()->UseBehaviour();
    // Only a pouring ingredient takes the prompt, and only while none has been shown since the
    // flag was last cleared. A scene without the anchor or the prompt goes without it.
    if (behaviour.Is<IngredientPourBehaviour>() && !hasShownPourMe && pourMeOffsetTransform && pourMeGamePrompt) {
        hasShownPourMe = true;
        pourMeOffsetTransform->SetParent(behaviour->Owner());
        // A local position counts from the parent, so this has to follow the change of parent.
        pourMeOffsetTransform->SetLocalPosition(pourMePromptOffset);
        pourMeGamePrompt->SetTransform(pourMeOffsetTransform);
        DispatchOnShowPromptEvent(pourMeGamePrompt);
    }
    // Runs for whatever is grabbed, not only for bottles.
    IgnoreSolidsInTin(grabbed->IngredientObject());
}

void MixingIngredientsMiniGame::OnIngredientSentBack(Ref<MixingIngredientObject> ingredient) {
    // A bottle let go over the tin was not understood: the next one held says again how it pours. The prompt's anchor
    // leaves it, as the bottle may go once it is back.
    if (!ingredient || !ingredient->UseBehaviour().Is<IngredientPourBehaviour>()) return;
    hasShownPourMe = false;
    // The anchor may be hanging on another bottle by now, and then it stays there.
    if (pourMeOffsetTransform && pourMeOffsetTransform->IsDescendantOf(ingredient->Owner()))
        pourMeOffsetTransform->SetParent(Owner());
}

// Keeps the held ingredient from colliding with the solids that are in the tin at the moment of
// the grab. Solids that land later are not covered until the next grab.
void MixingIngredientsMiniGame::IgnoreSolidsInTin(Ref<MixingIngredientObject> ingredient) {
    if (!currentVolume || currentVolume->IsColorMixingVolume()) return;
    for (const Ref<MixingIngredientObject>& solid : currentVolume->SolidIngredientsInVolume()) {
        // The held ingredient may itself be listed as lying in the tin, and an entry may be empty;
        // both are passed over.
        if (solid && solid != ingredient) ingredient->PhysicsBody()->IgnoreCollision(solid->PhysicsBody(), true);
    }
}

}
