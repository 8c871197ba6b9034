/*
 * Checks playback by recording what the output mixes while frames advance, and comparing samples
 * or play times. The clips hold one constant value, so gain, position and fades can be read
 * straight from the recording. In each recorded frame x is the left channel and y the right.
 */
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Engine;

namespace {

struct AudioSourceTest : EngineTest {
    AudioOutput& output = AudioOutput::Get();

    /// A source whose clip is a constant 0.5.
    static Ref<AudioSource> Source(float seconds) {
        const auto source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        // One channel of 16-bit samples: 16384 / 32768 = 0.5.
        source->clip = MakeAsset<AudioClip>(
            std::make_shared<Waveform>(std::vector<int16_t>(RoundToInt(seconds * AudioRate), 16384), 1));
        return source;
    }

    std::vector<Vector2> Listen(float seconds) {
        output.StartRecording();
        Seconds(seconds);
        return output.TakeRecording();
    }
};

}

TEST_F(AudioSourceTest, AScheduledStartIsExactToTheSample) {
    const auto source = Source(0.1f);
    // Moves the output's clock on, so the start is scheduled from a time other than zero.
    Frames(3);
    source->PlayScheduled(output.Now() + 1234.0 / AudioRate);
    // A source counts as playing while it still waits for its start.
    EXPECT_TRUE(source->IsPlaying());
    const auto heard = Listen(0.2f);
    for (int i = 0; i < std::ssize(heard); ++i)
        ASSERT_EQ(heard[i], Vector2(i >= 1234 && i < 1234 + 4410 ? 0.5f : 0)) << i;
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundsTakeTheirRealTimeWithoutADevice) {
    const auto source = Source(1);
    Time::SetScale(0);
    source->pitch = 2;
    source->Seek(0.2f);
    source->Play();
    Frames(12);
    // 12 frames are 0.2 seconds, and pitch 2 doubles that to 0.4, on top of the 0.2 sought. The
    // time scale of 0 has no effect.
    EXPECT_NEAR(source->PlayTime(), 0.6f, 1e-3f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Frames(30);
    source->Resume();
    Application::SetPaused(true);
    Frames(30);
    Application::SetPaused(false);
    // Neither pause used up the clip. The 0.4 left takes 12 frames at pitch 2, so the checks are
    // made after 11 and 13, clear of the exact end.
    Frames(11);
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, GroupsAndDistanceScaleWhatIsHeard) {
    const auto source = Source(0.01f);
    // The clip is shorter than the recording, so it must loop to be heard at the end.
    source->loop = true;
    source->group = MakeAsset<AudioGroup>();
    source->group->parent = MakeAsset<AudioGroup>();
    source->group->volumeDb = source->group->parent->volumeDb = -6.0206f;
    source->Play();
    // -6.0206 dB is a half, and group and parent multiply: 0.5 * 0.5 * 0.5.
    EXPECT_NEAR(Listen(0.1f).back().x, 0.125f, 1e-4f);

    SceneObject::Create("Ears")->AddComponent<AudioListener>();
    source->spatialBlend = 1;
    source->Owner()->SetPosition({4, 0, 0});
    const Vector2 fromTheRight = Listen(0.1f).back();
    // The listener is at the origin, and a distance of 4 divides the level by 4.
    EXPECT_NEAR(fromTheRight.y, 0.125f / 4, 1e-4f);
    EXPECT_LT(fromTheRight.x, fromTheRight.y / 2);

    source->group->parent->volumeDb = -80;
    // As a plain gain, -80 dB would leave a faint signal; here it has to be exact silence.
    EXPECT_EQ(Listen(0.1f).back(), Vector2(0));
}

TEST_F(AudioSourceTest, APileOfSoundsDoesNotClipAndStoppingDoesNotClick) {
    std::vector<Ref<AudioSource>> sources;
    for (int i = 0; i < 10; ++i) sources.emplace_back(Source(1))->Play();
    // Ten sources add up to 5, yet the mix must stay loud and below 1.
    for (Vector2 frame : Listen(0.1f)) ASSERT_THAT(frame.x, testing::AllOf(testing::Gt(0.9f), testing::Lt(1)));

    for (const auto& source : sources) Destroy(source->Owner());
    const auto heard = Listen(0.1f);
    // Steps under 0.02 mean that destroyed sources fade out over dozens of samples instead of
    // dropping to zero at once.
    for (size_t i = 1; i < heard.size(); ++i) ASSERT_LT(std::abs(heard[i].x - heard[i - 1].x), 0.02f);
    EXPECT_EQ(heard.back(), Vector2(0));
}
