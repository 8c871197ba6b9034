/*
 * Provides the shared setup of the audio tests: test tones, a small tree of objects with its own
 * library, and helpers that make keys and observe what is heard. Keys go into that library, so
 * they play for objects under the stage and not for those outside it.
 */
#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "presentation/audio/AudioPlayable.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "presentation/audio/data/AudioLibrary.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Project {

/// Has the clips A, B and C, each a second long, and an object whose library knows the keys that a test makes.
struct AudioTest : EngineTest {
    Ref<OverrideAudioLibrary> library = MakeAsset<OverrideAudioLibrary>();
    Ref<SceneObject> stage = SceneObject::Create("Stage");
    // Two levels below the stage, so finding the library means climbing past a parent that has
    // none.
    Ref<SceneObject> source = SceneObject::Create("Source", SceneObject::Create("Between", stage));

    // Frames last 0.01 seconds, and the frame counts in the tests rely on it.
    AudioTest() : EngineTest(0.01f) {
        AddContent("Sound A: {loop: 1, sine: 400}\nSound B: {loop: 1, sine: 500}\nSound C: {loop: 1, sine: 600}");
        // Keys without an entry of their own are looked up in the default library.
        library->parentAudioLibrary = AudioLibrary::DefaultLibrary();
        stage->AddComponent<OverrideAudioLibraryComponent>()->audioContextProvider = library;
    }

    Ref<AudioPlayableKey> MakeKey(const std::string& body) {
        // The number is the count of entries so far, including overrides that a test added itself.
        const std::string name = fmt::format("Key{}", library->overrideList.size());
        AddContent(fmt::format("AudioPlayableKey {}: {}", name, body));
        const auto key = Assets::Load<AudioPlayableKey>(name);
        // The clips are in no bundle on disk.
        for (const auto& clip : key->audioPlayableData->audioList) {
            clip->clip = Assets::Load(*Assets::FindByGuid(clip->ClipGUID())).As<AudioClip>();
        }
        // The library and the key share the same data, so a test can change it through the key
        // afterwards.
        library->overrideList.push_back({key, key->audioPlayableData});
        return key;
    }

    /// From the least to the most recently started.
    static std::vector<Ref<AudioSource>> Sounding() {
        std::vector<Ref<AudioSource>> sources;
        for (const auto& player : AudioClipPlayerPool::Instance()->Players()) {
            // A clip still waiting out its delay counts as playing.
            if (player->IsPlaying()) sources.push_back(player->GetComponent<AudioSource>());
        }
        return sources;
    }

    static std::string SoundingClips() {
        std::string names;
        for (const auto& playing : Sounding()) names += playing->clip->AssetName();
        return names;
    }

    float PeakOver(float seconds) {
        // Recording moves the test's time on by the given seconds. The result is the largest swing
        // of either channel, and 0 for silence.
        AudioOutput::Get().StartRecording();
        Seconds(seconds);
        float peak = 0;
        for (Vector2 frame : AudioOutput::Get().TakeRecording())
            peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
        return peak;
    }
};

}
