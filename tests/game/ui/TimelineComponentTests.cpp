/*
 * Tests the components that play a timeline in two parts, as a window's show and hide, with a
 * callback at the end, or to move and reparent objects. The fixture spawns a player whose time can
 * be read from the object's position, and notes callbacks in a list, so both the moment and the
 * order of events can be checked. Most cases start playback or a routine, advance frames, and
 * compare position and notes. Make has to run before the fixture's object and timeline are used.
 */
#include "game/ui/animation/PlayPauseResumeTimeline.h"
#include "game/ui/animation/WindowTimeline.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

struct TimelineComponentTest : EngineTest {
    /// On a timeline of one second whose time shows as the object's x.
    template <class T> Ref<T> Make(const std::string& component) {
        // The linear curve makes x equal to the time in seconds, so 0.5 is the middle of the
        // timeline. Unscaled playback lets it run while the game's time scale is 0.
        object = Spawn(component + "\nTimelinePlayer: {unscaled: true, animate: {position.x: {0: 0, 1 Linear: 1}}}");
        timeline = object->GetComponent<TimelinePlayer>();
        return object->GetComponent<T>();
    }
    Ref<PlayPauseResumeTimeline> MakeTwoParts() {
        const auto parts = Make<PlayPauseResumeTimeline>("PlayPauseResumeTimeline: {timeline: .}");
        parts->PausedEvent.Subscribe(Note("paused"));
        parts->FinishedEvent.Subscribe(Note("finished"));
        return parts;
    }
    Action<> Note(std::string what) {
        // The action holds a bare pointer to the fixture and has no owner to end it, so it must
        // not be called after the fixture is gone.
        return {Unowned, [this, what] { notes.push_back(what); }};
    }
    float Shown() const { return object->Position().x; }

    Ref<SceneObject> object;
    Ref<TimelinePlayer> timeline;
    std::vector<std::string> notes;
};

TEST_F(TimelineComponentTest, HoldsExactlyAtThePausePointAndThenFinishes) {
    const auto parts = MakeTwoParts();
    Frames();
    parts->Play();
    for (int frame = 0; frame < 60; ++frame) {
        Frames();
        // Checking after every step catches a frame that runs past the pause point and is then
        // pulled back, which a check at the end would miss.
        ASSERT_LE(Shown(), 0.5f);
    }
    EXPECT_EQ(Shown(), 0.5f);
    parts->Resume();
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 1);
    EXPECT_THAT(notes, ElementsAre("paused", "finished"));
}

TEST_F(TimelineComponentTest, ResumingEarlySkipsThePauseAndAnOutsideStopFinishes) {
    const auto parts = MakeTwoParts();
    parts->Play();
    // Resuming before the pause point jumps to 0.5 and plays on, hence about 0.52 a moment later
    // and no "paused" note.
    parts->Resume();
    Frames();
    EXPECT_NEAR(Shown(), 0.52f, 0.01f);
    timeline->Stop();
    Frames();
    EXPECT_THAT(notes, ElementsAre("finished"));

    parts->Play();
    Frames(5);
    // This goes straight to the end and shows 1, but adds no note: the single one is still that of
    // the outside stop.
    parts->FinishAndStop();
    Seconds(1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(TimelineComponentTest, AWindowWaitsOutAStallShowsAndHidesWhilePaused) {
    const auto window = Make<WindowTimeline>("WindowTimeline: {timeline: ., interactionBlockDuration: 0.25}");
    Time::SetScale(0);
    // After a frame of three seconds, playing at once would risk skipping the animation, so
    // showing holds back at first.
    application->RunFrame(3);
    const Routine show = Routine::Start(window->ShowEnumerator());
    EXPECT_FALSE(timeline->IsPlaying());
    // Showing ends after the block of 0.25 s, not at the pause point, so the timeline stands near
    // 0.25 when the window becomes usable.
    ASSERT_TRUE(RunUntil([&] { return show.Ended(); }));
    EXPECT_NEAR(Shown(), 0.27f, 0.03f);

    const Routine hide = Routine::Start(window->HideEnumerator());
    Frames();
    // Hiding begins at the second half even though the first had not finished, so one step already
    // shows more than 0.5.
    EXPECT_GT(Shown(), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return hide.Ended(); }, 0.6f));
    EXPECT_EQ(Shown(), 1);
    // With the hiding already done there is nothing left to wait for, and a second call ends at
    // once.
    EXPECT_TRUE(Routine::Start(window->HideEnumerator()).Ended());
}

TEST_F(TimelineComponentTest, AWindowShownAfterALongFrameDoesNotPlayOnIntoItsHiding) {
    const auto window = Make<WindowTimeline>("WindowTimeline: {timeline: .}");
    // A frame of 0.7 s is longer than the whole showing half; counted as playing time it would
    // carry the timeline into the hiding half.
    application->RunFrame(0.7f);
    Routine::Start(window->ShowEnumerator());
    Seconds(2);
    EXPECT_EQ(Shown(), 0.5f);
}

TEST_F(TimelineComponentTest, ANewPlayReplacesThePendingCallback) {
    Make<TimelinePlayer>("");
    Routine slot;
    PlayWithCallback(timeline, slot, Note("first"));
    Seconds(0.5f);
    // Both calls use the same slot, so the second one drops the first callback and starts again
    // from 0. The wait of 1.1 s also spans the moment when the first would have been due.
    PlayWithCallback(timeline, slot, Note("second"));
    EXPECT_EQ(Shown(), 0);
    Seconds(1.1f);
    EXPECT_THAT(notes, ElementsAre("second"));
    EXPECT_TRUE(Routine::Start(RemainingDuration(timeline)).Ended());
}

TEST_F(TimelineComponentTest, TransformClipsCarryAndReparentTheFirstTrackOfTheName) {
    // The carrying clip must give the same results whether it moves the cake in the normal or in
    // the late update.
    for (const char* late : {"false", "true"}) {
        SCOPED_TRACE(late);
        object = Spawn(std::string("params: {late: ") + late + R"(}
TimelinePlayer:
  duration: 3
  tracks:
    - PlayableTransformTrack:
        name: Cake
        clips:
          - PlayableLerpAsset: {end: 1, from: Shelf, to: Table, ease: InQuad, shouldUseLateUpdate: $late}
          - PlayableSetTransformAsset: {start: 1, end: 2, parent: Table, originalParent: Shelf}
    - PlayableTransformTrack: {name: Cake}
children:
  Shelf: {}
  Table: {position: [8, 0, 0], scale: 5}
  Cake: {}
)");
        timeline = object->GetComponent<TimelinePlayer>();
        const auto cake = object->Find("Cake");
        Bind(timeline, "Cake", cake);
        // Two tracks share the name, and binding by name takes the first, leaving the second
        // unbound.
        EXPECT_FALSE(timeline->Tracks()[1]->binding);
        timeline->Play();
        Seconds(0.5f);
        // InQuad at half time gives 0.25: the position is 0.25 * 8 = 2 and the scale 1 + 0.25 * 4
        // = 2.
        EXPECT_NEAR(cake->Position().x, 2, 0.01f);
        EXPECT_NEAR(cake->LocalScale().x, 2, 0.01f);
        timeline->Stop();
        EXPECT_NEAR(cake->Position().x, 4, 0.01f);

        timeline->Play();
        // At 1.5 s the second clip, from 1 to 2, is active and holds the cake under Table. By 2.5
        // s it has ended and handed the cake to Shelf.
        Seconds(1.5f);
        EXPECT_EQ(cake->Parent()->Name(), "Table");
        Seconds(1);
        EXPECT_EQ(cake->Parent()->Name(), "Shelf");
        // Reparenting keeps the world position: the cake stays at 8, where Table is, although
        // Shelf is at 0.
        EXPECT_NEAR(cake->Position().x, 8, 0.01f);
    }
}

}
}
