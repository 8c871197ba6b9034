/*
 * Starts the clips of a key's data and keeps the resulting plays, so that later modifier changes
 * and stops reach them. One player takes the first clip, one a random clip, and one runs a start,
 * a loop and a stop in turn.
 */
#include "presentation/audio/players/ClipAudioPlayers.h"

#include "engine/core/AppStatic.h"
#include "presentation/audio/data/AudioPlayableKey.h"

#include <unordered_map>

namespace Corvane::Framework {
namespace {

// Shared by the random players of a key, so a clip is not repeated even when another object plays
// the key next.
AppStatic<std::unordered_map<Ref<AudioPlayableKey>, std::shared_ptr<AudioClipData>>> lastPlayedClipByKey;

}

std::shared_ptr<AudioClipData> SingleAudioPlayer::ChooseClip(const AudioPlayableData& data) {
    return data.audioList.at(0);
}

void SingleAudioPlayer::PlayInternal(const std::shared_ptr<AudioPlayableData>& data, const Ref<SceneObject>& source) {
    play = PlayClip(source, data, ChooseClip(*data));
}

void SingleAudioPlayer::SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) {
    play.SetModifier(modifier, value);
}

std::shared_ptr<AudioClipData> RandomAudioPlayer::ChooseClip(const AudioPlayableData& data) {
    // A key's first use adds a null entry, which excludes nothing. `last` refers into the map, so
    // the assignment below records the choice.
    std::shared_ptr<AudioClipData>& last = (*lastPlayedClipByKey)[Key()];
    return last = data.GetRandomAudioContext(last);
}

void StartLoopStopAudioPlayer::PlayInternal(const std::shared_ptr<AudioPlayableData>& data,
                                            const Ref<SceneObject>& source) {
    audioPlayableData = data;
    gameObject = source;
    const size_t count = data->audioList.size();
    if (count < 3) Log::Error("StartLoopStop AudioPlayableData with key:{} not setup correctly", Key()->Name());
    if (count > 3)
        Log::Warning("StartLoopStop AudioPlayableData with key:{} has too many clips assigned", Key()->Name());
    // With the wrong number of clips it counts as stopped from the outset, so `StopInternal` does
    // nothing.
    isStopped = count != 3;
    if (isStopped) return;
    startPlay = PlayClip(source, data, data->audioList[0]);
    loopPlay = PlayClip(source, data, data->audioList[1]);
}

void StartLoopStopAudioPlayer::SetModifierInternal(const Ref<AudioPlayableModifier>& modifier, float value) {
    // Remembered because the stop clip does not play yet; `StopInternal` applies the values to it.
    modifiers.Set(modifier, value);
    for (const AudioClipPlay& play : {startPlay, loopPlay, stopPlay}) play.SetModifier(modifier, value);
}

void StartLoopStopAudioPlayer::StopInternal() {
    // A second stop ends here, so the stop clip plays once.
    if (std::exchange(isStopped, true)) return;
    loopPlay.Stop();
    stopPlay = PlayClip(gameObject, Key()->audioPlayableData, audioPlayableData->audioList[2]);
    modifiers.ApplyTo(stopPlay);
}

}
