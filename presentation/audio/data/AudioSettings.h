/*
 * Holds the application-wide audio settings as a single asset. Only the player prefab is required
 * in content; the other fields have initial values here. `AudioPlayableData::Validate` raises
 * cooldowns to `minimumCooldown`.
 */
#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/app/SingletonAsset.h"

namespace Corvane::Framework {

class AudioSettings : public SingletonAsset<AudioSettings> {
public:
    static void Reflect(TypeBuilder<AudioSettings>& type) {
        type.Base<Asset>()
            .Field("clipPlayerPrefab", &AudioSettings::clipPlayerPrefab)
            .Required()
            .Field("defaultAudioPlayerCount", &AudioSettings::defaultAudioPlayerCount)
            .Field("audioOverflowAmount", &AudioSettings::audioOverflowAmount)
            .Field("minimumCooldown", &AudioSettings::minimumCooldown)
            .Field("enableAudioClipLogging", &AudioSettings::enableAudioClipLogging);
    }

    // A generated asset would lack `clipPlayerPrefab`, which is required.
    bool AutoGenerateAsset() const override { return false; }

    Ref<SceneObject> clipPlayerPrefab;
    int defaultAudioPlayerCount = 20;
    /// How often one clip may sound at once.
    int audioOverflowAmount = 8;
    /// In seconds.
    float minimumCooldown = 0.05f;
    bool enableAudioClipLogging = false;
};

}
