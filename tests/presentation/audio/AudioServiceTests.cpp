/*
 * Runs the audio service against the game's mixer and checks its levels in decibels, the recorded
 * output and the clips that sound. Preferences are read when the service starts, so a test that
 * depends on them sets them before StartService. Pausing and muting act on mixer groups, while
 * music and finger speed are checked on the playing sources.
 */
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/flow/StateMusic.h"
#include "presentation/audio/AudioService.h"
#include "tests/presentation/audio/AudioTest.h"

using namespace Corvane::Project;

namespace {

struct AudioServiceTest : AudioTest {
    Ref<AudioMixer> mixer = Assets::Load<AudioMixer>("GameMixer");
    // Read before a service exists, since starting one changes the level. It needs mixer, which
    // must stay declared above it.
    const float authoredMusic = Level("MusicVolume");

    Ref<AudioService> StartService() {
        const auto service = Spawn("use: AudioService")->GetComponent<AudioService>();
        Frames();
        return service;
    }
    // The parameter must exist in the mixer, as value throws on an empty result.
    float Level(std::string_view parameter) const { return mixer->GetLevel(parameter).value(); }
};

}

TEST_F(AudioServiceTest, VolumesComeFromThePreferencesAndAreSavedOnlyOnRequest) {
    Preferences::SetFloat("musicVolumeValue", 0.5f);
    const auto service = StartService();
    // Half the amplitude is 20 * log10(0.5) = -6.02 decibels, applied on top of the authored
    // level.
    EXPECT_NEAR(Level("MusicVolume"), authoredMusic - 6.02f, 0.01f);
    EXPECT_EQ(service->SoundVolumeFraction(), 1);

    // Fractions above 1 are held at 1, which is the authored level. Zero has no logarithm and
    // becomes the floor of -80.
    service->SetMusicVolumeFraction(1.3f);
    service->SetSoundVolumeFraction(0);
    EXPECT_EQ(Level("MusicVolume"), authoredMusic);
    EXPECT_EQ(Level("SfxAndUiVolume"), -80);
    service->SaveSoundVolumeFraction();
    EXPECT_EQ(Preferences::GetFloat("soundVolumeValue", 1), 0);
    // Saving the sound volume leaves the stored music volume as it was, although the music was
    // changed too.
    EXPECT_EQ(Preferences::GetFloat("musicVolumeValue"), 0.5f);
}

TEST_F(AudioServiceTest, PausingSilencesEffectsButNotTheInterface) {
    const auto service = StartService();
    AudioPlayer::Play(MakeKey("{clips: A, loop: true}"), source);
    const float before = PeakOver(0.1f);
    service->Pause();
    // Pauses are not counted: the single Unpause below ends both.
    service->Pause();
    Seconds(0.05f);
    EXPECT_EQ(PeakOver(0.1f), 0);
    AudioPlayer::Play(Assets::Load<AudioPlayableKey>("Tap"), source);
    EXPECT_GT(PeakOver(1), 0.1f);
    service->Unpause();
    EXPECT_NEAR(PeakOver(0.1f), before, 1e-3f);
}

TEST_F(AudioServiceTest, MutingDuringAnUnmuteFadeEndsTheFadeAndKeepsTheTrueLevel) {
    const auto service = StartService();
    Time::SetScale(0);
    service->MuteMixerGroup(AudioMixerGroup::Sfx, 0);
    service->UnMuteMixerGroup(AudioMixerGroup::Sfx, 1);
    // Fifty frames are half of the one-second fade, so the amplitude is at a half, or -6.02
    // decibels, even with game time stopped.
    Frames(50);
    EXPECT_NEAR(Level("SfxVolume"), -6.02f, 0.2f);
    service->Pause();
    // Long enough for the old fade to have finished, had it gone on. Unpause must then return to 0
    // and not to the level caught halfway.
    Frames(100);
    EXPECT_EQ(Level("SfxVolume"), -80);
    service->Unpause();
    EXPECT_EQ(Level("SfxVolume"), 0);
}

TEST_F(AudioServiceTest, MusicRunsOnThroughStatesThatShareItOrHaveNone) {
    const auto service = StartService();
    const Ref<StateMusic> states = service->GetComponent<StateMusic>();
    states->PlayMusicOf(GameStates::MainMenu);
    const float music = PeakOver(2);
    EXPECT_GT(music, 0.05f);
    EXPECT_LT(music, 0.45f);
    states->PlayMusicOf(GameStates::SpWorldMap);
    states->PlayMusicOf(GameStates::Settings);
    ASSERT_EQ(SoundingClips(), "MenuTheme");
    // The two seconds recorded above are still on the clock, so changing the state did not restart
    // the theme.
    EXPECT_NEAR(Sounding()[0]->PlayTime(), 2, 0.05f);

    AudioPlayable other;
    other.audioPlayableKey = Assets::Load<AudioPlayableKey>("BakingTheme");
    service->SetBackgroundMusic(other);
    Seconds(1);
    EXPECT_EQ(SoundingClips(), "BakingTheme");
}

TEST_F(AudioServiceTest, TheFingersSpeedIsInScreensASecond) {
    StartService();
    Screen::SetSize({500, 1000});
    AudioPlayer::Play(MakeKey("{clips: A, loop: true, modifiers: [[FingerDragSpeed, 0, 10, Volume, 0, 1]]}"), source);
    const auto speedAfter = [&](PointerAction action, Vector2 position) {
        Input::Send(PointerInput{action, position});
        Frames();
        // The modifier maps speeds from 0 to 10 onto volumes from 0 to 1, so ten times the volume
        // is the speed.
        return Sounding().at(0)->volume * 10;
    };
    EXPECT_EQ(speedAfter(PointerAction::Press, {100, 100}), 0);
    // The move covers 15 / 500 = 0.03 of the width and 40 / 1000 = 0.04 of the height, together
    // 0.05 screens. In a frame of 0.01 seconds that is a speed of 5.
    EXPECT_NEAR(speedAfter(PointerAction::Move, {115, 140}), 5, 1e-3f);
    EXPECT_EQ(speedAfter(PointerAction::Release, {115, 140}), 0);
}
