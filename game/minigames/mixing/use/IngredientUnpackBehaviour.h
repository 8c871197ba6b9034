#pragma once

#include "engine/physics/Contacts.h"
#include "game/minigames/mixing/use/IngredientUseBehaviour.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// Lets the content drop out, once, and throws the wrapping aside.
class IngredientUnpackBehaviour : public IngredientUseBehaviourDisposable,
                                  public IContactListener,
                                  public IAudioModifierListener {
public:
    static void Reflect(TypeBuilder<IngredientUnpackBehaviour>& type);

    bool CanUse() const override { return !isUnpacked; }
    bool IsFinished() const override { return isUnpacked; }
    bool CanUnpackInstantly() const { return !isUnpacked; }

    /// Only makes the content.
    void Unpack(const Ref<MixingObjectGrabber>& objectGrabber);
    /// As if it had been used. The grabber drops whatever it holds.
    void ForceUnpack(const Ref<MixingObjectGrabber>& mixingObjectGrabber);
    /// The wrapper stays where it is.
    void UnpackInstantly();
    void SetMuteUnpackedIngredientAudio(bool value) { muteUnpackedIngredientAudio = value; }

    void SelfDispose(const Ref<MixingObjectGrabber>& objectGrabber) override;
    bool PlayGrabSound() override;
    bool PlayImpactSound() override;

private:
    void OnCreate() override { unpackedImpactSound.AddAudioModifierListener(this); }
    void OnStartUsing(const Ref<MixingObjectGrabber>& grabber) override;
    void OnStopUsing() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool isUnpackedIngredientGrabbable = false;
    AudioPlayableOneShot unpackSound, unpackedGrabSound, unpackedImpactSound;
    bool muteUnpackedIngredientAudio = false;

    bool isUnpacked = false;
};

}
