/*
 * Plays clips on a shared set of players that is kept across scene loads. A request is dropped
 * when there is no clip or when the same clip data is already active too often; otherwise it goes
 * to an idle player, or to a new one if all are busy. The list is ordered by use, with the player
 * handed out last at the back, and both the search for idle players and the lookup by clip rely on
 * that order.
 */
#include "presentation/audio/clips/AudioClipPlayerPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Application.h"
#include "framework/core/app/BuildEnvironment.h"
#include "presentation/audio/data/AudioClipData.h"
#include "presentation/audio/data/AudioSettings.h"

namespace Corvane::Framework {
namespace {

AppStatic<Ref<AudioClipPlayerPool>> instance;

bool IsDevelopmentBuild() {
    return BuildEnvironment::Instance()->DebugModeEnabled();
}

}

void AudioClipPlayerPool::Initialize() {
    // AudioService and Instance both call this, so a repeated call must not build a second pool.
    if (*instance) return;
    const Ref<SceneObject> object = SceneObject::Create("AudioClipPlayerPool");
    object->KeepAcrossLoads();
    *instance = object->AddComponent<AudioClipPlayerPool>();
    for (int i = 0; i < AudioSettings::Instance()->defaultAudioPlayerCount; ++i) (*instance)->CreatePlayer();
}

Ref<AudioClipPlayerPool> AudioClipPlayerPool::Instance() {
    Initialize();
    return *instance;
}

AudioClipPlay AudioClipPlayerPool::Play(Ref<SceneObject> source, std::shared_ptr<AudioPlayableData> playableData,
                                        std::shared_ptr<AudioClipData> clipData) {
    // Checked before Instance is called, so that quitting doesn't create a new pool.
    if (Application::IsQuitting() || !clipData || !clipData->Clip()) return {};
    const Ref<AudioClipPlayerPool> pool = Instance();
    if (pool->IsOverflowing(clipData)) {
        if (IsDevelopmentBuild()) {
            Log::Warning("[AudioClipPlayerPool] Audio Clip {} is overflowing {} times", clipData->Clip()->AssetName(),
                         AudioSettings::Instance()->audioOverflowAmount);
        }
        // The caller gets an empty handle, on which calls do nothing.
        return {};
    }
    return pool->PreparePlayer()->Play(std::move(source), std::move(playableData), std::move(clipData));
}

Ref<AudioClipPlayer> AudioClipPlayerPool::GetExistingAudioPlayer(const AudioClipData& clipData) const {
    // Searching from the back finds the latest play of the clip first. A player keeps its clip
    // data after the sound has ended, so the result may be idle.
    const auto found = std::find_if(players.rbegin(), players.rend(), [&](const Ref<AudioClipPlayer>& player) {
        return player->ClipData() && player->ClipData()->ClipGUID() == clipData.ClipGUID();
    });
    return found == players.rend() ? nullptr : *found;
}

bool AudioClipPlayerPool::IsOverflowing(const std::shared_ptr<AudioClipData>& clipData) const {
    const auto playsIt = [&](const Ref<AudioClipPlayer>& player) {
        // Compares the data object, not the clip's GUID, so two data objects with the same clip
        // are counted apart. Paused plays count too.
        return player->ClipData() == clipData && player->IsActive();
    };
    // With a limit of 3, the fourth simultaneous play is refused.
    return std::ranges::count_if(players, playsIt) >= AudioSettings::Instance()->audioOverflowAmount;
}

Ref<AudioClipPlayer> AudioClipPlayerPool::PreparePlayer() {
    const auto idle =
        std::ranges::find_if(players, [](const Ref<AudioClipPlayer>& player) { return !player->IsActive(); });
    if (idle != players.end()) {
        // Moves the chosen player to the back and keeps the order of the others: with B idle, A B
        // C D becomes A C D B. The next search therefore starts with the players used longest ago.
        std::rotate(idle, idle + 1, players.end());
        return players.back();
    }
    if (IsDevelopmentBuild()) Log::Warning("[AUDIOMANAGER] There are not enough audio players in the scene!");
    return CreatePlayer();
}

Ref<AudioClipPlayer> AudioClipPlayerPool::CreatePlayer() {
    const Ref<SceneObject> prefab = AudioSettings::Instance()->clipPlayerPrefab;
    if (!prefab) {
        Log::Error("ClipPlayerPrefab is null");
        return nullptr;
    }
    const auto player = Instantiate(prefab, Owner())->GetComponent<AudioClipPlayer>();
    if (!player) throw Error("AudioPlayer script was not found on the prefab!");
    // Goes to the back, where PreparePlayer also puts the player it hands out.
    return players.emplace_back(player);
}

}
