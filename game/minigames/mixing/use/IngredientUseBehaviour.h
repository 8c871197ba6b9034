#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class MixingIngredientObject;
class MixingObjectGrabber;

/// What a held ingredient does in the use zone. The grabber may be empty wherever one is passed.
class IngredientUseBehaviour : public Component {
public:
    static void Reflect(TypeBuilder<IngredientUseBehaviour>& type);

    void StartUsing(const Ref<MixingObjectGrabber>& mixingObjectGrabber);
    void StopUsing();
    bool IsUsing() const { return isUsing; }
    virtual bool CanUse() const = 0;
    virtual bool IsFinished() const = 0;

    /// True when it played a sound in place of the ingredient's own.
    virtual bool PlayGrabSound() { return false; }
    virtual bool PlayImpactSound() { return false; }

    SafeEvent<> StartedUsingEvent;

protected:
    virtual void OnStartUsing(const Ref<MixingObjectGrabber>& grabber) = 0;
    virtual void OnStopUsing() = 0;

    Ref<MixingIngredientObject> ingredientObject;

private:
    bool isUsing = false;
};

/// One that leaves an empty container or a wrapper behind.
class IngredientUseBehaviourDisposable : public IngredientUseBehaviour {
public:
    static void Reflect(TypeBuilder<IngredientUseBehaviourDisposable>& type);

    /// Takes it out of the hand and tosses it towards the nearer edge of the screen.
    virtual void SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber);

protected:
    virtual float SelfDisposeThrowForce() const { return 0.4f; }
    virtual float SelfDisposeThrowTorqueForce() const { return 0.7f; }
    virtual float DisposedWrappingRigidbodyDrag() const { return 5; }
    virtual float HeightForceScale() const { return 1; }
    virtual bool SelfDisposeApplyReleaseForces() const { return true; }
};

}
