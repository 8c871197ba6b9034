/*
 * Carries the knife between its rest and the finger. A grab tweens grabFraction from 0 to 1, each
 * move blends the position by that fraction, and CanCut waits for it to reach 1.
 */
#include "game/minigames/mixing/distribution/Knife.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "game/minigames/mixing/distribution/DistributionInteractionController.h"

namespace Corvane::Project {

void KnifeInteractiveObject::Reflect(TypeBuilder<KnifeInteractiveObject>& type) {
    type.Base<InteractiveObject>().Field("grabSound", &KnifeInteractiveObject::grabSound);
}

void KnifeInteractiveObject::OnStart() {
    // The rest is wherever the knife stands at the start; both the flight out and the return use
    // it.
    initialPosition = Owner()->Position();
}

void KnifeInteractiveObject::OnObjectGrabbed(Ref<InteractionController>, Vector2) {
    animationSequence.Kill();
    isHeld = true;
    grabFraction = 0;
    grabSound.Play(Owner());
    animationSequence = Tweens::Sequence().Append(
        Tweens::Field(Ref<KnifeInteractiveObject>(this), &KnifeInteractiveObject::grabFraction, 1, GRAB_TIME));
}

void KnifeInteractiveObject::OnObjectMoved(Ref<InteractionController> controller, Vector2) {
    const auto distribution = controller.As<IngredientDistributionInteractionController>();
    if (!distribution) return;
    Vector3 target = distribution->GetInteractionPlanePosition();
    target.y = Clamp(target.y, HEIGHT_MINIMUM, HEIGHT_MAXIMUM);
    // At a fraction of 0.5 the knife is halfway between its rest and the finger's current place,
    // so it keeps homing in on a moving finger.
    Owner()->SetPosition(initialPosition + (target - initialPosition) * Clamp01(grabFraction));
}

void KnifeInteractiveObject::OnObjectReleased(Ref<InteractionController>, Vector2) {
    PutBack();
}

void KnifeInteractiveObject::PutBack() {
    animationSequence.Kill();
    isHeld = false;
    // Ends CanCut at once, so the knife cannot cut on its way home.
    grabFraction = 0;
    animationSequence = Tweens::Sequence()
                            .Append(Tweens::Move(Owner(), initialPosition, RETURN_TIME))
                            .AppendCallback({this, [this] { animationSequence = {}; }});
}

void Knife::Reflect(TypeBuilder<Knife>& type) {
    type.Base<Component>().Field("knifeInteractiveObject", &Knife::knifeInteractiveObject).Required();
}

}
