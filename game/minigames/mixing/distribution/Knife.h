#pragma once

#include "engine/animation/tween/Tween.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// The knife's hold: taken, it flies from its rest to the finger, and only then cuts; let go, it flies back.
class KnifeInteractiveObject : public InteractiveObject {
public:
    static void Reflect(TypeBuilder<KnifeInteractiveObject>& type);

    static constexpr float HEIGHT_MINIMUM = 0, HEIGHT_MAXIMUM = 1;
    /// In seconds.
    static constexpr float GRAB_TIME = 0.2f, RETURN_TIME = 0.1f;

    bool CanCut() const { return grabFraction >= 1; }
    /// Not while it flies back to its rest.
    bool IsInteractable() const override { return isHeld || !animationSequence.IsActive(); }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectReleased(Ref<InteractionController> controller, Vector2 mousePosition) override;
    void OnObjectMoved(Ref<InteractionController> controller, Vector2 mousePosition) override;
    bool IsHeld() const { return isHeld; }
    /// Out of the hand and back to its rest, as when let go.
    void PutBack();

private:
    void OnStart() override;

    AudioPlayableOneShot grabSound;
    Vector3 initialPosition;
    Tween animationSequence;
    float grabFraction = 0;
    bool isHeld = false;
};

class Knife : public Component {
public:
    static void Reflect(TypeBuilder<Knife>& type);
    bool CanCut() const { return knifeInteractiveObject && knifeInteractiveObject->CanCut(); }
    const Ref<KnifeInteractiveObject>& InteractiveObject() const { return knifeInteractiveObject; }

private:
    Ref<KnifeInteractiveObject> knifeInteractiveObject;
};

}
