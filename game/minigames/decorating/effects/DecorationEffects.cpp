/*
 * Connects a decoration's events to effects that switch on and off, and slows decorations that hit
 * a certain object. The manager hands the decoration to each listed effect, and the effect
 * subscribes its own two handlers to the events its trigger lists name. EventOf does the
 * translation from trigger to event. From then on the decoration's events drive the effects
 * directly, without the manager.
 */
#include "game/minigames/decorating/effects/DecorationEffects.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {
namespace {

SafeEvent<>& EventOf(DecorationObject& decoration, DecorationEffectTrigger trigger) {
    // The trigger's number is the index here, so the order must follow DecorationEffectTrigger:
    // OnPlacement is 2 and picks DecorationConnectedEvent. A trigger added to the enum needs its
    // event at the same position.
    static constexpr std::array events{
        &DecorationObject::DecorationSpawnEvent,     &DecorationObject::DecorationGrabbedEvent,
        &DecorationObject::DecorationConnectedEvent, &DecorationObject::DecorationDropEvent,
        &DecorationObject::UsedOutputEvent,          &DecorationObject::RevealEvent};
    // A number beyond the table makes at() throw std::out_of_range instead of reading past the
    // end.
    return decoration.*events.at(size_t(trigger));
}

}

void DecorationEffect::Reflect(TypeBuilder<DecorationEffect>& type) {
    type.Base<Component>().Field("activationTriggers", &DecorationEffect::activationTriggers);
    type.Field("deactivationTriggers", &DecorationEffect::deactivationTriggers);
}

// Activation handlers are subscribed first, which gives a trigger in both lists its on-then-off
// order. An empty list subscribes nothing.
void DecorationEffect::ConfigureDecorationEffect(const Ref<DecorationObject>& decorationObject) {
    for (const auto trigger : activationTriggers)
        EventOf(*decorationObject, trigger).Subscribe({this, &DecorationEffect::ActivateTriggerEffect});
    for (const auto trigger : deactivationTriggers)
        EventOf(*decorationObject, trigger).Subscribe({this, &DecorationEffect::DeactivateTriggerEffect});
}

void DecorationEffectAnimation::Reflect(TypeBuilder<DecorationEffectAnimation>& type) {
    // The trigger handlers use the animator without a null check, so it has to be set.
    type.Base<DecorationEffect>().Field("animator", &DecorationEffectAnimation::animator).Required();
    type.Field("activateAnimatorBool", &DecorationEffectAnimation::activateAnimatorBool);
}

void DecorationEffectGameObjectActivator::Reflect(TypeBuilder<DecorationEffectGameObjectActivator>& type) {
    type.Base<DecorationEffect>()
        .Field("gameObjectToActivate", &DecorationEffectGameObjectActivator::gameObjectToActivate)
        .Required();
}

void DecorationEffectManager::Reflect(TypeBuilder<DecorationEffectManager>& type) {
    type.Base<Component>().Field("effects", &DecorationEffectManager::effects).Shorthand();
}

void DecorationEffectManager::ConfigureEffects(const Ref<DecorationObject>& decorationObject) {
    for (const Ref<DecorationEffect>& effect : effects) effect->ConfigureDecorationEffect(decorationObject);
}

void MultiplyDecorationObjectVelocitiesOnCollision::Reflect(
    TypeBuilder<MultiplyDecorationObjectVelocitiesOnCollision>& type) {
    using Self = MultiplyDecorationObjectVelocitiesOnCollision;
    type.Base<Component>().Field("velocityMultiplier", &Self::velocityMultiplier);
    type.Field("angularVelocityMultiplier", &Self::angularVelocityMultiplier);
}

void MultiplyDecorationObjectVelocitiesOnCollision::OnCollisionEnter(const Collision& collision) {
    // The object that was hit may be a child of the decoration, so the search goes upwards.
    // Anything that is not part of a decoration keeps its speed.
    const auto decoration = collision.object->GetComponentInParent<DecorationObject>();
    if (!decoration) return;
    Rigidbody& body = *decoration->Rigidbody();
    // Each new contact scales what is left: with the default 0.1, a speed of 5 drops to 0.5 and on
    // the next hit to 0.05.
    body.SetVelocity(body.Velocity() * velocityMultiplier);
    body.SetAngularVelocity(body.AngularVelocity() * angularVelocityMultiplier);
}

}
