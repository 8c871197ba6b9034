#pragma once

#include "engine/animation/animator/Animator.h"
#include "engine/physics/Contacts.h"

namespace Corvane::Project {

class DecorationObject;

enum class DecorationEffectTrigger { OnSpawn, OnGrab, OnPlacement, OnDrop, OnUsedOutput, OnReveal };

/// Something on a decoration's visual that is switched on and off by what happens to the decoration. A trigger in both
/// lists switches it on and then off.
class DecorationEffect : public Component {
public:
    static void Reflect(TypeBuilder<DecorationEffect>& type);

    /// The subscriptions end with the effect.
    void ConfigureDecorationEffect(const Ref<DecorationObject>& decorationObject);

protected:
    virtual void ActivateTriggerEffect() = 0;
    virtual void DeactivateTriggerEffect() = 0;

private:
    std::vector<DecorationEffectTrigger> activationTriggers, deactivationTriggers;
};

/// Sets a bool of an animator.
class DecorationEffectAnimation : public DecorationEffect {
public:
    static void Reflect(TypeBuilder<DecorationEffectAnimation>& type);

private:
    void ActivateTriggerEffect() override { animator->SetBool(activateAnimatorBool, true); }
    void DeactivateTriggerEffect() override { animator->SetBool(activateAnimatorBool, false); }

    Ref<Animator> animator;
    AnimatorId activateAnimatorBool;
};

class DecorationEffectGameObjectActivator : public DecorationEffect {
public:
    static void Reflect(TypeBuilder<DecorationEffectGameObjectActivator>& type);

private:
    void ActivateTriggerEffect() override { gameObjectToActivate->SetActive(true); }
    void DeactivateTriggerEffect() override { gameObjectToActivate->SetActive(false); }

    Ref<SceneObject> gameObjectToActivate;
};

/// On a visual's root: lists its effects for the decoration that wears it.
class DecorationEffectManager : public Component {
public:
    static void Reflect(TypeBuilder<DecorationEffectManager>& type);

    void ConfigureEffects(const Ref<DecorationObject>& decorationObject);

private:
    std::vector<Ref<DecorationEffect>> effects;
};

/// Takes the speed out of any decoration that hits its object.
class MultiplyDecorationObjectVelocitiesOnCollision : public Component, public IContactListener {
public:
    static void Reflect(TypeBuilder<MultiplyDecorationObjectVelocitiesOnCollision>& type);

private:
    void OnCollisionEnter(const Collision& collision) override;

    float velocityMultiplier = 0.1f, angularVelocityMultiplier = 0.1f;
};

}
