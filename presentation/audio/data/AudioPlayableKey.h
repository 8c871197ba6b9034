#pragma once

#include "presentation/audio/data/AudioPlayableData.h"

namespace Corvane::Framework {

/// A sound's id, with what it plays unless an override library says otherwise.
class AudioPlayableKey : public EnumItem {
public:
    static void Reflect(TypeBuilder<AudioPlayableKey>& type);

    std::shared_ptr<AudioPlayableData> audioPlayableData = std::make_shared<AudioPlayableData>();

    void AddClip(Ref<AudioClip> clip) { audioPlayableData->AddClip(std::move(clip)); }

private:
    void OnLoad() override;
};

}
