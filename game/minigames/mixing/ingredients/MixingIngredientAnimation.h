/*
 * Gives gameplay code one setter per ingredient state, each pairing a bool with the animator
 * parameter chosen in content.
 */
#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {
class Animator;
}

namespace Corvane::Project {

/// Tells an ingredient's animator what is happening to it. The animator and each parameter may be left out.
class MixingIngredientAnimation : public Component {
public:
    static void Reflect(TypeBuilder<MixingIngredientAnimation>& type);

    // Nothing is stored here: a value sent while the animator or its parameter is missing is
    // dropped, and isn't sent again later. Callers can also pass a parameter of their own.
    void SetAnimatorBool(const AnimatorId& animatorParameter, bool value);
    void SetIsHoldingParameter(bool value) { SetAnimatorBool(isHoldingAnimatorParameter, value); }
    void SetIsPouringAnimatorParameter(bool value) { SetAnimatorBool(isPouringAnimatorParameter, value); }
    void SetIsUnpackedAnimatorParameter(bool value) { SetAnimatorBool(isUnpackedAnimatorParameter, value); }
    void SetIsEmptyAnimatorParameter(bool value) { SetAnimatorBool(isEmptyAnimatorParameter, value); }
    void SetIsCrumbledAnimatorParameter(bool value) { SetAnimatorBool(isCrumbledAnimatorParameter, value); }

private:
    Ref<Animator> animator;
    // An id left unset makes its setter do nothing.
    AnimatorId isHoldingAnimatorParameter, isPouringAnimatorParameter, isUnpackedAnimatorParameter,
        isEmptyAnimatorParameter, isCrumbledAnimatorParameter;
};

}
