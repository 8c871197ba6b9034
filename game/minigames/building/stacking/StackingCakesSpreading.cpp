// The stacking game's buttercream step.
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/minigames/building/stacking/StackingCakesMiniGame.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {
namespace {

// Lifting the finger from the second stroke moves on whatever the cover, so a sparing player is
// not held up.
constexpr int MostStrokes = 2;

}

void StackingCakesMiniGame::StartButterCreamMiniGame() {
    buttercreamInputCounter = 0;
    currentGameStep = GameStep::ButterCream;
    // The grid is built before the collider goes on, so it exists before a stroke can hit the
    // surface.
    currentLayer->BuildGrid();
    currentLayer->ButterCreamLayer()->EnableCollider();
    if (const auto camera = currentLayer->LayerConfig().butterCreamCameraID) ChangeToCamera(camera);
    // Only the first buttercream step shows its tutorial at once. ShowTutorial chooses its prompt
    // by `currentGameStep`, which is why that is set above.
    if (!std::exchange(isFirstButterCreamPrompt, false)) return;
    HideTutorial();
    ShowTutorial(false);
}

void StackingCakesMiniGame::OnUpdate() {
    MiniGame::OnUpdate();
    if (!IsPlaying() || IsTimerPaused() || currentGameStep == GameStep::CakeDropping || isInputBlocked) return;
    if (Time::Now() - dropController->PreviousDropTime() < DROP_TO_BUTTERCREAM_DELAY) return;
    // Not `PointerReleased`: a finger that lifted during a pause has ended its stroke too.
    if (Input::PointerHeld())
        UpdateButterCream();
    else if (isDrawing)
        EndStroke();
}

void StackingCakesMiniGame::UpdateButterCream() {
    const Vector2 finger = Input::PointerPosition();
    const auto hit = RaycastHelper::RaycastUnderCursor(LayerMask::All(), finger, false);
    const Ref<StackingLayer> layer = hit ? hit->object->GetComponentInParent<StackingLayer>() : nullptr;
    if (!layer) {
        // Leaving the layer does not end the stroke. Forgetting the last point keeps a line from
        // being drawn across the gap when the finger returns.
        previousButtercreamPosition.reset();
        return StopButterCreamLoopSound();
    }
    // A stroke must begin with a press on a layer and not on the UI; a finger that was pressed
    // elsewhere and slides in draws nothing.
    if (Input::PointerPressed() && !isDrawing && !RaycastHelper::RaycastIsBlockedByUI(LayerMask::All(), finger)) {
        previousButtercreamPosition.reset();
        ++buttercreamInputCounter;
        isDrawing = true;
    }
    if (!isDrawing) return;
    if (!butterCreamLoopSoundPlayer) butterCreamLoopSoundPlayer = butterCreamLoopSound.Play(Owner());
    previousButtercreamPosition = layer->AddButterCream(hit->object, hit->worldPosition, previousButtercreamPosition);
}

void StackingCakesMiniGame::EndStroke() {
    isDrawing = false;
    previousButtercreamPosition.reset();
    StopButterCreamLoopSound();
    const StackingLayerConfig& setting = currentLayer->LayerConfig();
    const float fill = currentLayer->FillPercentage();
    if (fill < setting.buttercreamFractionThreshold)
        DispatchOnShowPromptEvent(PromptId::PromptIds_Stacking::NeedMoreButtercream());
    // With the default limits of 0.2 and 0.3, a cover of 0.25 asks for more but still moves on. A
    // cover of 0.1 asks and waits after the first stroke, and moves on after the second.
    if (fill >= setting.minButterCreamFractionToContinue || buttercreamInputCounter >= MostStrokes)
        AdvanceMiniGameStep();
}

void StackingCakesMiniGame::StopButterCreamLoopSound() {
    // Clearing the player lets UpdateButterCream start the sound again, even within the same
    // stroke.
    AudioPlayerExtensions::Stop(std::exchange(butterCreamLoopSoundPlayer, nullptr));
}

}
