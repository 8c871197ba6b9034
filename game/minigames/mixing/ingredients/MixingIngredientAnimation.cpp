/*
 * Passes an ingredient's state changes on to its animator as bool parameters, through one helper
 * that the header's setters share.
 */
#include "game/minigames/mixing/ingredients/MixingIngredientAnimation.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void MixingIngredientAnimation::Reflect(TypeBuilder<MixingIngredientAnimation>& type) {
    using Self = MixingIngredientAnimation;
    type.Base<Component>().Field("animator", &Self::animator);
    type.Field("isHoldingAnimatorParameter", &Self::isHoldingAnimatorParameter);
    type.Field("isPouringAnimatorParameter", &Self::isPouringAnimatorParameter);
    type.Field("isUnpackedAnimatorParameter", &Self::isUnpackedAnimatorParameter);
    type.Field("isEmptyAnimatorParameter", &Self::isEmptyAnimatorParameter);
    type.Field("isCrumbledAnimatorParameter", &Self::isCrumbledAnimatorParameter);
}

// Skips the call when no animator is set or the parameter has no id, so callers needn't know which
// states an ingredient's animator supports.
void MixingIngredientAnimation::SetAnimatorBool(const AnimatorId& animatorParameter, bool value) {
    if (animator && animatorParameter) animator->SetBool(animatorParameter, value);
}

}
