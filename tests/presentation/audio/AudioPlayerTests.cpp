/*
 * Plays keys through AudioPlayer and checks which clips sound, at what volume and pitch, and which
 * errors are reported. A key made by the fixture is looked up in the library nearest to the
 * playing object, which leads to its clips, play type and modifiers, and the returned player then
 * controls the sound. Timing rests on the fixture's frames of 0.01 seconds and on clips that last
 * one second. Errors are taken explicitly where a test provokes them.
 */
#include "engine/particles/ParticleSystem.h"
#include "tests/presentation/audio/AudioTest.h"

using namespace Corvane::Project;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using AudioPlayerTest = AudioTest;

// Has no code of its own; a test reports values through the OnSetModifier event that it inherits.
struct Speedometer : Component, IAudioModifierListener {};

}

TEST_F(AudioPlayerTest, TheCooldownIsSharedAndInRealTimeAndChanceDoesNotStartIt) {
    const auto key = MakeKey("{clips: A, playProbability: 0.5}");
    const auto plays = [&](Ref<SceneObject> from, float luck) {
        // The scripted draw decides the chance: with a probability of 0.5, a draw of 0.6 refuses
        // the sound and 0.4 lets it play.
        Random::Cosmetic().Script({luck});
        return AudioPlayer::Play(key, from)->IsPlaying();
    };
    // Game time stands still from here on, so a cooldown measured in game time would never end.
    Time::SetScale(0);
    EXPECT_FALSE(plays(source, 0.6f));
    EXPECT_TRUE(plays(source, 0.4f));
    // The default cooldown is 0.05 seconds. After 4 frames, 0.04 seconds, even another object is
    // refused the key; after 6 frames it may play.
    Frames(4);
    EXPECT_FALSE(plays(stage, 0.4f));
    Frames(2);
    EXPECT_TRUE(plays(stage, 0.4f));
    EXPECT_FALSE(AudioPlayer::Play(nullptr, source)->IsPlaying());
}

TEST_F(AudioPlayerTest, AnExclusiveSoundStopsOnlyItsObjectsLastExclusiveOne) {
    AudioPlayer::Play(MakeKey("{clips: A, playExclusively: true}"), source);
    AudioPlayer::Play(MakeKey("{clips: B}"), source);
    AudioPlayer::Play(MakeKey("{clips: C, playExclusively: true}"), stage);
    EXPECT_EQ(SoundingClips(), "ABC");
    // Replaces A, the exclusive sound of the same object. B is not exclusive and the first C
    // belongs to the stage, so both go on.
    AudioPlayer::Play(MakeKey("{clips: C, playExclusively: true}"), source);
    EXPECT_EQ(SoundingClips(), "BCC");
}

TEST_F(AudioPlayerTest, TheNearestLibraryDecidesWhatAKeyPlays) {
    const auto tap = Assets::Load<AudioPlayableKey>("Tap"), pop = Assets::Load<AudioPlayableKey>("Pop");
    // Tap is replaced in the stage's library, which the source finds through its parents. Pop has
    // no entry there and comes from the parent library, and an object outside the stage gets the
    // ordinary Tap.
    library->AddAudioClip(tap, Assets::Load<AudioClip>("B"));
    const auto outside = SceneObject::Create("Outside");
    AudioPlayer::PlayOneShot(tap, source);
    AudioPlayer::PlayOneShot(pop, source);
    AudioPlayer::PlayOneShot(tap, outside);
    EXPECT_EQ(SoundingClips(), "BPopTap");

    // The key is registered in the stage's library alone. It is called Key1 because the entry for
    // Tap already counted when the name was made.
    EXPECT_FALSE(AudioPlayer::Play(MakeKey("{clips: A}"), outside)->IsPlaying());
    EXPECT_THAT(TakeErrors(), ElementsAre("Unknown audio playable data: Key1"));
}

TEST_F(AudioPlayerTest, ARandomKeyNeverRepeatsItself) {
    AudioPlayable sound;
    sound.audioPlayableKey = MakeKey("{clips: [A, B]}");
    std::string heard;
    for (int i = 0; i < 6; ++i) {
        sound.Play(source);
        heard += SoundingClips();
        sound.Stop();
        // Waits longer than the cooldown of 0.05 seconds, so that the next play is not refused.
        Seconds(0.1f);
    }
    // With two clips, never repeating the last one means strict alternation, whichever comes
    // first.
    EXPECT_THAT(heard, testing::AnyOf("ABABAB", "BABABA"));
}

TEST_F(AudioPlayerTest, AStartLoopStopSoundEndsOnceWithItsLastModifiers) {
    const auto key = MakeKey(
        "{playType: StartLoopStop, clips: [A, {clip: B, fadeOut: 0.1}, C], modifiers: [[Mass, 0, 10, Pitch, 1, 2]]}");
    const auto player = AudioPlayer::Play(key, source);
    // The loop already holds a player while the start clip sounds, so both are listed.
    EXPECT_EQ(SoundingClips(), "AB");
    Seconds(3);
    // A mass of 5 is halfway between 0 and 10 and gives a pitch halfway between 1 and 2. The stop
    // clip starts later and must still take over that 1.5.
    player->SetModifier(AudioPlayableModifier::Mass(), 5);
    AudioPlayerExtensions::Stop(player);
    // A second stop must not start the stop clip again.
    AudioPlayerExtensions::Stop(player);
    Seconds(0.2f);
    ASSERT_EQ(SoundingClips(), "C");
    EXPECT_FLOAT_EQ(Sounding()[0]->pitch, 1.5f);
    Seconds(1);

    AudioPlayer::PlayOneShot(key, source);
    EXPECT_EQ(SoundingClips(), "AB");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Key0 is an start loop stop audio playable")));
    Seconds(0.1f);
    // Two clips are too few for this play type, so the play is refused with an error.
    key->audioPlayableData->audioList.pop_back();
    EXPECT_FALSE(AudioPlayer::Play(key, source)->IsPlaying());
    EXPECT_THAT(TakeErrors(), ElementsAre("StartLoopStop AudioPlayableData with key:Key0 not setup correctly"));
}

TEST_F(AudioPlayerTest, ARandomizedLoopHoldsFivePlaysAndFadesAwayWithItsObject) {
    const auto player = AudioPlayer::Play(MakeKey("{playType: RandomizedLoop, clips: [A, B], fadeOut: 0.2}"), source);
    Seconds(1.5f);
    // Plays queued ahead count as sounding too, as they already hold their players.
    EXPECT_EQ(Sounding().size(), 5u);
    Destroy(source);
    // Ten frames are 0.1 of the 0.2 seconds of fading, so half the volume is left. Twelve more go
    // past the end.
    Frames(10);
    EXPECT_NEAR(Sounding().at(0)->volume, 0.5f, 0.06f);
    Frames(12);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(SoundingClips(), "");
}

TEST_F(AudioPlayerTest, ARandomizedLoopWhoseClipIsRefusedStillLetsTheFrameEnd) {
    const auto key = MakeKey("{playType: RandomizedLoop, clips: A}");
    *key->audioPlayableData->audioList[0] = {};
    const auto player = AudioPlayer::Play(key, source);
    Frames(3);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(AudioPlayerTest, ADelayModifierShortensTheRunningPause) {
    const auto player = AudioPlayer::Play(MakeKey("{playType: RandomizedLoop, clips: A, minDelay: 2, maxDelay: 2, "
                                                  "modifiers: [[Mass, 0, 1, RandomizedLoopDelay, 1, 0.1]]}"),
                                          source);
    // A mass of 1 scales the delay by 0.1, so the pause already running shrinks from 2 to 0.2
    // seconds. Plays then start at 0, 0.2 and 0.4 seconds, which makes one after 0.15 seconds and
    // three after 0.5.
    player->SetModifier(AudioPlayableModifier::Mass(), 1);
    Seconds(0.15f);
    EXPECT_EQ(SoundingClips(), "A");
    Seconds(0.35f);
    EXPECT_EQ(SoundingClips(), "AAA");
}

TEST_F(AudioPlayerTest, ListenersAndGlobalModifiersMultiplyAndGlide) {
    const auto speedometer = source->AddComponent<Speedometer>();
    AudioPlayable sound;
    sound.audioPlayableKey = MakeKey("{clips: A, loop: true, volume: 0.8, modifiers: [[Velocity, 0, 1, Volume, 0, 1, "
                                     "0.5], [Mass, 10, 0, Volume, 0, 1]]}");
    sound.AddAudioModifierListener(speedometer);
    // The range for mass runs backwards, so 5 gives 0.5 and the volume is 0.8 * 0.5 = 0.4. At -3
    // the value is held at the end of the range, a factor of 1.
    AudioPlayer::SetGlobalModifier(AudioPlayableModifier::Mass(), 5);
    sound.Play(source);
    const auto playing = Sounding().at(0);
    EXPECT_FLOAT_EQ(playing->volume, 0.4f);
    AudioPlayer::SetGlobalModifier(AudioPlayableModifier::Mass(), -3);
    EXPECT_FLOAT_EQ(playing->volume, 0.8f);

    const auto report = [&](float speed) {
        speedometer->OnSetModifier.Dispatch(AudioPlayableModifier::Velocity(), speed);
    };
    // The first report takes effect at once. Later ones glide over 0.5 seconds, so 25 frames cover
    // half the way: from 0 to 0.5, then from 0.5 to 0.25, times 0.8.
    report(0);
    EXPECT_EQ(playing->volume, 0);
    report(1);
    Frames(25);
    EXPECT_NEAR(playing->volume, 0.4f, 1e-3f);
    report(0);
    Frames(25);
    EXPECT_NEAR(playing->volume, 0.2f, 1e-3f);
}

TEST_F(AudioPlayerTest, ParticleAudioFollowsTheEmission) {
    const auto particles = Spawn(R"(
ParticleSystem: {}
ParticleAudio: {particleSystem: ., startEmittingSound: Plop, emittingLoopSound: PourLoop, stopEmittingSound: OvenBell}
)")
                               ->GetComponent<ParticleSystem>();
    particles->Play();
    Frames(10);
    EXPECT_EQ(SoundingClips(), "PlopPourLoop");
    particles->Stop();
    Seconds(0.5f);
    EXPECT_EQ(SoundingClips(), "OvenBell");
}

TEST_F(AudioPlayerTest, AnObjectsEndIsToldOnceAndAListenersErrorIsReportedNotSwallowed) {
    std::vector<std::string> heard;
    const Ref<OnDestroyListener> listener = OnDestroyListener::Of(*source);
    // Asking again for the same object returns the listener it already has.
    EXPECT_EQ(OnDestroyListener::Of(*source), listener);
    const auto failing = [&](Ref<SceneObject> object) {
        heard.push_back(object->Name());
        throw std::runtime_error("the cake fell");
    };
    const auto later = [&](Ref<SceneObject>) { heard.push_back("later"); };
    listener->DestroyEvent.Subscribe({Unowned, failing});
    listener->DestroyEvent.Subscribe({Unowned, later});
    Destroy(source);
    Frames(1);
    // The exception ends the dispatch, so the later subscriber is not called.
    EXPECT_THAT(heard, ElementsAre("Source"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the cake fell")));
}
