/*
 * Registers the UI animation components, playable assets and animator actions with the reflection
 * system in one call. The groups keep related types together, such as a bundle beside the actions
 * that go with it.
 */
#include "game/ui/animation/UiAnimationTypes.h"

#include "engine/core/Reflection.h"
#include "framework/ui/animator/ActionBundles.h"
#include "framework/ui/animator/AnimatorActionEditor.h"
#include "game/ui/animation/AudioPlayableBundle.h"
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/animation/PlayableTransformTrack.h"
#include "game/ui/animation/TweenButton.h"
#include "game/ui/animation/WindowTimeline.h"

namespace Corvane::Project {

// A new type of this kind has to be added to one of these lists to be registered by this call.
void RegisterUiAnimationTypes() {
    Types::Add<TweenButton, WindowTimeline, PlayPauseResumeTimeline>();
    Types::Add<PlayableTransformTrack, PlayableLerpAsset, PlayableSetTransformAsset>();
    Types::Add<AnimatorListener, AnimatorActionEditor>();
    Types::Add<SceneObjectBundle, SceneObjectActivateAction, SceneObjectDeactivateAction>();
    Types::Add<ParticlesReferenceBundle, ParticlesPlayAction, ParticlesStopAction>();
    Types::Add<AudioPlayableBundle, AudioPlayablePlayAction, AudioPlayableStopAction>();
}

}
