/*
 * Puts a challenge's cake prefab under a carousel object and shows or hides it through its
 * renderers.
 */
#include "game/flow/challengeselect/ChallengeSelectCake.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"

namespace Corvane::Project {

void ChallengeSelectCake::Reflect(TypeBuilder<ChallengeSelectCake>& type) {
    type.Base<Component>().Field("animator", &ChallengeSelectCake::animator).Required();
    type.Field("cakeVisual", &ChallengeSelectCake::cakeVisual).Required();
}

void ChallengeSelectCake::Initialize(Ref<MiniGameSequenceConfig> config) {
    cakeInstance = Instantiate(config->CakePrefab().Get(), cakeVisual);
    ResetLocal(cakeInstance);
    ResetLocal(Owner());
    // Collected after the prefab is instantiated, so that the cake's own renderers can be among
    // them. `SetVisible` works on this list alone and would not reach a renderer added later.
    renderers = GetComponentsInChildren<Renderer>();
}

void ChallengeSelectCake::SetVisible(bool visible) {
    for (const Ref<Renderer>& renderer : renderers) renderer->SetEnabled(visible);
}

}
