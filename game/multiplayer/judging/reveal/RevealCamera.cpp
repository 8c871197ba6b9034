/*
 * Plays the reveal timeline when the context starts the reveal and reports its end to the same
 * context. Separately, it blends a camera animator by the height of the cake: the highest renderer
 * bound in world space is compared with the range in the challenge's config and becomes a layer
 * weight from 0 to 1.
 */
#include "game/multiplayer/judging/reveal/RevealCamera.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

void RevealCamera::Reflect(TypeBuilder<RevealCamera>& type) {
    type.Base<Component>().Field("revealTimeline", &RevealCamera::revealTimeline).Required();
}

void RevealCamera::OnCreate() {
    revealStarted = Svc::Reveal()->Context()->RevealStarted += {this, &RevealCamera::OnRevealStarted};
    RewindAndStop(revealTimeline);
}

void RevealCamera::OnDestroy() {
    Routine::StopAndClear(revealRoutine);
    revealStarted.Reset();
}

void RevealCamera::OnRevealStarted() {
    PlayWithCallback(revealTimeline, revealRoutine, {Svc::Reveal()->Context(), &RevealContext::DispatchRevealEnded});
}

void RevealCameraWeightController::Reflect(TypeBuilder<RevealCameraWeightController>& type) {
    type.Base<Component>()
        .Field("panningCameraAnimator", &RevealCameraWeightController::panningCameraAnimator)
        .Required();
}

void RevealCameraWeightController::AdjustCameraAnimatorWeightWithCakeHeight(const Ref<MiniGameSequence>& sequence) {
    // Starting from 0 means that a cake without renderers, or one wholly below y = 0, counts as
    // having its top at 0.
    float top = 0;
    for (const Ref<Renderer>& renderer :
         sequence->GenerationResults()->ReparentableTransform()->GetComponentsInChildren<Renderer>())
        top = std::max(top, renderer->WorldBounds().Max().y);
    const MiniGameSequenceConfig& config = *sequence->Config();
    SetPanningCameraWeight(TallCakeWeight(top, config.MinCakeHeight(), config.MaxCakeHeight()));
}

void RevealCameraWeightController::SetPanningCameraWeight(float tallCakeWeight) {
    panningCameraAnimator->SetLayerWeight(TALL_CAKE_LAYER, tallCakeWeight);
}

float RevealCameraWeightController::TallCakeWeight(float top, float minHeight, float maxHeight) {
    // Equal limits would divide by zero below, so they act as a threshold: with both at 2, a top
    // of 2 gives 0 and 2.1 gives 1.
    if (minHeight == maxHeight) return top > minHeight ? 1 : 0;
    // With limits 1 and 3, a top of 2 gives 0.5, while 4 gives 1.5 and is clamped to 1.
    return Clamp01((top - minHeight) / (maxHeight - minHeight));
}

}
