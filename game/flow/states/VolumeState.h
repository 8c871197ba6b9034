#pragma once

#include "game/Svc.h"
#include "game/flow/GameState.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

/// A state whose window has the two volume sliders.
class VolumeState : public GameState {
protected:
    /// Sliding is heard at once, and letting go saves.
    template <class Sliders> void ListenToVolumes(Sliders& sliders) {
        const Ref<AudioService> audio = Svc::Audio();
        Listen(sliders.MusicValueSlideEvent, {audio, &AudioService::SetMusicVolumeFraction});
        Listen(sliders.MusicValueReleasedEvent, {audio, &AudioService::SaveMusicVolumeFraction});
        Listen(sliders.SoundValueSlideEvent, {audio, &AudioService::SetSoundVolumeFraction});
        Listen(sliders.SoundValueReleasedEvent, {audio, &AudioService::SaveSoundVolumeFraction});
    }
};

}
