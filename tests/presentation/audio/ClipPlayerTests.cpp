/*
 * Tests the pool of clip players and the handles it gives out, one level below AudioPlayer. The
 * fixture takes the data of a key and hands its first clip straight to the pool, so no cooldown
 * stands between plays. A handle refers to one play and not to the player behind it, which may go
 * on to serve another play.
 */
#include "framework/core/app/BuildEnvironment.h"
#include "tests/presentation/audio/AudioTest.h"

using namespace Corvane::Project;
using testing::ElementsAre;

namespace {

struct ClipPlayerTest : AudioTest {
    std::shared_ptr<AudioPlayableData> Data(const std::string& body) { return MakeKey(body)->audioPlayableData; }
    AudioClipPlay Play(const std::shared_ptr<AudioPlayableData>& data) {
        return AudioClipPlayerPool::Play(source, data, data->audioList[0]);
    }
};

}

TEST_F(ClipPlayerTest, AClipSoundsEightTimesAtMostAndThePoolGrowsOnlyWhenAllAreBusy) {
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    const auto first = Data("{clips: A}"), second = Data("{clips: A}"), third = Data("{clips: B}");
    std::vector<AudioClipPlay> plays;
    // The limit of eight holds for each data and not for each clip, so these sixteen plays of A
    // all fit.
    for (int i = 0; i < 8; ++i) plays.insert(plays.end(), {Play(first), Play(second)});
    // A paused play still counts towards the limit, so the ninth is refused. Stopping it frees a
    // place.
    plays[0].Pause();
    EXPECT_FALSE(Play(first).IsValid());
    EXPECT_THAT(TakeWarnings(), ElementsAre("[AudioClipPlayerPool] Audio Clip A is overflowing 8 times"));
    plays[0].Stop();
    EXPECT_TRUE(Play(first).IsPlaying());

    // Sixteen players are busy, so the fifth of these plays needs a twenty-first. The pool grows
    // by one and warns once.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Play(third).IsPlaying());
    EXPECT_EQ(AudioClipPlayerPool::Instance()->Players().size(), 21u);
    EXPECT_THAT(TakeWarnings(), ElementsAre("[AUDIOMANAGER] There are not enough audio players in the scene!"));
}

TEST_F(ClipPlayerTest, AHandleIsInertOnceItsPlayerIsResetOrReused) {
    const auto data = Data("{clips: A, modifiers: [[Mass, 0, 1, Pitch, 1, 2]]}");
    const AudioClipPlay stopped = Play(data), ended = Play(data);
    stopped.Stop();
    EXPECT_FALSE(stopped.IsValid());
    stopped.Stop();
    stopped.SetModifier(AudioPlayableModifier::Mass(), 1);

    Seconds(1.1f);
    // By now the second clip has run out. Nineteen short plays bring the pool round to the player
    // it used, and its old handle must not be able to stop the new play there.
    for (int i = 0; i < 19; ++i) Play(data).Stop();
    const AudioClipPlay reusing = Play(data);
    EXPECT_FALSE(ended.IsValid());
    ended.Stop();
    EXPECT_TRUE(reusing.IsPlaying());
}

TEST_F(ClipPlayerTest, ADelayedClipHoldsItsPlayerAndIsSilentUntilThen) {
    const AudioClipPlay play = Play(Data("{clips: A, delay: 0.5}"));
    EXPECT_EQ(PeakOver(0.49f), 0);
    EXPECT_TRUE(play.IsPlaying());
    // This window runs from 0.49 to 0.52 seconds and so takes in the start at 0.5.
    EXPECT_GT(PeakOver(0.03f), 0.05f);
}

TEST_F(ClipPlayerTest, FadesAreHeardAndStandStillWhileTheGameIsPaused) {
    const AudioClipPlay play = Play(Data("{clips: A, loop: true, fadeIn: 0.4, fadeOut: 0.4}"));
    // The loudest moment of the first window is its end, 0.2 seconds into a fade of 0.4, so it
    // reaches half of the full peak.
    const float halfwayIn = PeakOver(0.2f), full = PeakOver(0.4f);
    EXPECT_NEAR(halfwayIn / full, 0.5f, 0.06f);

    Time::SetScale(0);
    Frames();
    play.Stop();
    Frames(100);
    // A second of frames with game time stopped has not moved the fade.
    EXPECT_EQ(Sounding().at(0)->volume, 1);
    Time::SetScale(1);
    Seconds(0.2f);
    // With 0.2 of the 0.4 seconds faded, the window starts at half the peak. It lasts 0.25
    // seconds, past the end of the fade, so the handle is no longer valid.
    EXPECT_NEAR(PeakOver(0.25f) / full, 0.5f, 0.06f);
    EXPECT_FALSE(play.IsValid());
}

TEST_F(ClipPlayerTest, OnlyPositionalClipsFollowTheirObjectAndOnlyLoopsDieWithIt) {
    source->SetPosition({1, 0, 0});
    Play(Data("{clips: A, enable3D: true}"));
    Play(Data("{clips: B, loop: true}"));
    source->SetPosition({2, 0, 0});
    Frames();
    EXPECT_EQ(Sounding().at(0)->Owner()->Position().x, 2);
    // The clip without enable3D stays where the source stood when it started.
    EXPECT_EQ(Sounding().at(1)->Owner()->Position().x, 1);
    Destroy(source);
    Frames();
    // The single shot plays to its end without its object, while the loop is stopped.
    EXPECT_EQ(SoundingClips(), "A");
}

TEST_F(ClipPlayerTest, ContentIsBroughtIntoRangeOrRefused) {
    // Pitch is brought down to 3, volume down to 1 and delay up to 0. A cooldown that is not given
    // becomes 0.05.
    const auto data = Data("{clips: A, pitch: 9, volume: 2, delay: -1}");
    EXPECT_EQ(data->cooldown, 0.05f);
    EXPECT_EQ(Vector3(data->audioList[0]->pitch, data->audioList[0]->volume, data->audioList[0]->delay),
              Vector3(3, 1, 0));
    AddContent("AudioPlayableKey Short: {playType: StartLoopStop, clips: [A, B]}");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("exactly three clips")));

    // The scripted draw makes the random value repeatable.
    Random::Cosmetic().Script({0.5f});
    EXPECT_NEAR(AudioClipData::GetRandomValue(0.5f, 0.5f, AudioRandomType::Logarithmic), 0.24f, 0.005f);
}

TEST_F(ClipPlayerTest, ClipsAreMatchedToKeysByTheLastWordOfTheirName) {
    AudioClip clip;
    // Underscores and hyphens part the words but a space does not, numbers are passed over, and
    // the result is in lower case. A name of digits alone leaves nothing.
    for (const auto& [name, shortName] :
         {std::pair("SFX_Door_Open_01", "open"), {"amb-wind loop", "windloop"}, {"01 02", ""}}) {
        clip.SetAssetName(name);
        EXPECT_EQ(AudioClipExtensions::GetShortName(clip).value_or(""), shortName);
    }
    clip.SetAssetName("kitchen_pour_loop_2");
    EXPECT_EQ(AudioLibrary::DefaultLibrary()->FindMatchingAudioPlayable(clip),
              Assets::Load<AudioPlayableKey>("PourLoop"));
}
