/*
 * Plays timelines built from YAML and checks what they leave on their targets: values, switches,
 * signals and nested timelines. Keys give values over time, tracks act on the objects bound to
 * them, and signals call methods. Times are multiples of the frame, which lets most results be
 * compared exactly.
 */
#include "tests/engine/animation/AnimationTest.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/animation/timeline/Tracks.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane::Engine {
namespace {

struct TimelineTest : AnimationTest {
    /// One second long: the volume rises to 8, and the bell rings at both ends.
    Ref<TimelinePlayer> Swell(std::string_view end) {
        // Only the first piece goes through format, because the braces of the second would be
        // taken for placeholders.
        return Make<TimelinePlayer>(fmt::format("Chime: {{}}\nTimelinePlayer:\n  end: {}\n", end) +
                                    "  animate: {volume: {0: 0, 1 Linear: 8}}\n  signals: {0: Ring, 1: Ring}");
    }
};

TEST_F(TimelineTest, EndsByStoppingHoldingOrLooping) {
    // Played for 1.25 seconds. Loop is then 0.25 into its second pass, so volume is 8 * 0.25 = 2,
    // and the ring at 0 has come round again as the third.
    const std::tuple<const char*, bool, float, int> cases[] = {
        {"Stop", false, 8, 2}, {"Hold", true, 8, 2}, {"Loop", true, 2, 3}};
    for (const auto& [end, isPlaying, volume, rings] : cases) {
        SCOPED_TRACE(end);
        const auto player = Swell(end);
        player->Play();
        Seconds(1.25f);
        EXPECT_EQ(player->IsPlaying(), isPlaying);
        EXPECT_EQ(chime->volume, volume);
        EXPECT_EQ(chime->rings, rings);
    }
}

TEST_F(TimelineTest, ScrubbingIsSilentAndSpeedLastsAsLongAsTheGraph) {
    const auto player = Swell("Stop");
    player->SetSpeed(0);
    // Nothing has been played or evaluated yet, so the new speed does not stick.
    EXPECT_EQ(player->Speed(), 1);
    player->SetTime(0.5f);
    player->Evaluate();
    EXPECT_EQ(chime->volume, 4);

    player->Play();
    player->SetSpeed(0);
    Seconds(1);
    EXPECT_TRUE(player->IsPlaying());
    // Play goes on from the scrubbed time, and speed 0 keeps it there while still playing.
    EXPECT_EQ(player->CurrentTime(), 0.5f);
    EXPECT_EQ(chime->rings, 0);

    player->Stop();
    EXPECT_EQ(chime->volume, 4);
    player->Play();
    Frames();
    // Stop left the volume alone but dropped the speed and the time: one frame at speed 1 from the
    // start gives 8 * 0.125.
    EXPECT_EQ(chime->volume, 1);
}

TEST_F(TimelineTest, KeysReachRotationsColoursSwitchesAndShaders) {
    const auto player = Make<TimelinePlayer>(R"(
TimelinePlayer:
  playOnEnable: true
  animate:
    Lid.rotation.x: {0: 0, 1 Linear: 160}
    Lid.scale*: {0: 1, 1: [1, 3, 1]}
    Lid.tint: {0: "#000000", 1 Linear: ["#FF0000", 0]}
    Lid._Glow: {0: 0, 1 Linear: 4}
    Steam.active: {0: true, 0.9: false}
  tracks:
    - ActivationTrack: {binding: Glow, clips: [[0, 0.5]]}
children:
  Lid: {scale: 2, Chime: {}, MeshRenderer: {}}
  Steam: {active: false}
  Glow: {}
)");
    const auto lid = root->Find("Lid");
    Seconds(0.75f);
    // 160 * 0.75 = 120 degrees. Rotations are compared by the angle between them, since Euler
    // angles are not unique beyond 90 degrees about x.
    EXPECT_LT(Angle(lid->LocalRotation(), FromEuler(120, 0, 0)), 0.1f);
    // A colour without alpha is opaque, so alpha falls from 1 to 0 while red rises.
    EXPECT_EQ(chime->tint, (Color{0.75f, 0, 0, 0.25f}));
    EXPECT_EQ(lid->GetComponent<Renderer>()->properties.GetFloat("_Glow"), 3);
    EXPECT_TRUE(root->Find("Steam")->ActiveSelf());
    // Its clip ended at 0.5, whereas Steam is on until 0.9.
    EXPECT_FALSE(root->Find("Glow")->ActiveSelf());
    Seconds(0.25f);
    // The key multiplies the resting scale of 2, and only y has a factor other than 1.
    EXPECT_EQ(lid->LocalScale(), Vector3(2, 6, 2));
}

TEST_F(TimelineTest, TimelinesAgreeOnWhereAnObjectRests) {
    Make<TimelinePlayer>(R"(
position: [1, 0, 0]
TimelinePlayer: {animate: {position.x+: {0: 5, 1: 0}}}
TimelinePlayer#2: {animate: {position.x+: {0: 0, 1: -5}}}
)");
    // The first player moves x to 1 + 5 = 6. The second must still add its 0 to the resting 1;
    // taking 6 for the rest would leave the object there.
    for (const auto& player : root->GetComponents<TimelinePlayer>()) player->Evaluate();
    EXPECT_EQ(root->Position().x, 1);
}

TEST_F(TimelineTest, NamedTracksDoNothingUntilTheyAreBound) {
    const auto inner = Swell("Stop");
    // The next Make replaces chime, and its YAML has no Chime at all.
    const auto innerChime = chime;
    const auto player = Make<TimelinePlayer>(R"(
TimelinePlayer:
  tracks:
    - AnimationTrack: {name: Appear, animate: {scale: 3}}
    - ControlTrack: {name: Banner, clips: [[0.5, 1.5]]}
)");
    player->Play();
    Frames();
    EXPECT_EQ(root->LocalScale(), Vector3(1));

    // Bound while the player is already running. A component may be given; the track then scales
    // its owner.
    player->Tracks()[0]->binding = inner;
    dynamic_cast<ControlTrack&>(*player->Tracks()[1]).SetSource(inner->Owner());
    Seconds(0.625f);
    EXPECT_EQ(inner->Owner()->LocalScale(), Vector3(3));
    // The player is at 0.75 and the clip began at 0.5, so the inner timeline is at 0.25.
    EXPECT_EQ(innerChime->volume, 2);
    Seconds(2);
    EXPECT_EQ(innerChime->volume, 8);
    EXPECT_EQ(innerChime->rings, 2);
}

TEST_F(TimelineTest, MaySwitchItselfOff) {
    const auto player = Make<TimelinePlayer>(R"(
TimelinePlayer: {playOnEnable: true, duration: 2, tracks: {ActivationTrack: {binding: ., clips: [[0, 0.5]]}}}
)");
    // The track switches off the player's own object at 0.5, which ends playback well before the
    // duration of 2.
    Seconds(1);
    EXPECT_FALSE(player->IsPlaying());
    root->SetActive(true);
    Frames();
    // Enabling plays from the start again, not from where it was switched off.
    EXPECT_EQ(player->CurrentTime(), 0.125f);
}

}
}
