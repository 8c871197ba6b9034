/*
 * Checks tweens and sequences by stepping frames of 0.125 seconds and reading back one object.
 * Callbacks append to notes, so a test can tell which of them ran, how often and in what order.
 * Most moves are linear, so that a position follows directly from the time passed.
 */
#include "engine/animation/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Engine {
namespace {

using testing::ElementsAre;

struct TweenTest : EngineTest {
    TweenTest() : EngineTest(0.125f) {}

    Tween Slide(float to, float seconds) { return Tweens::MoveX(tin, to, seconds).SetEase(Ease::Linear); }
    Action<> Note(std::string what) {
        return {Unowned, [this, what] { notes.push_back(what); }};
    }
    float X() { return tin->Position().x; }

    Ref<SceneObject> tin = SceneObject::Create("Tin");
    std::vector<std::string> notes;
};

// The tween and the action are taken by value because the coroutine outlives the call that starts
// it; references to temporaries would dangle. A tween that is killed resumes it just as a finished
// one does.
Steps WaitThenCall(Tween tween, Action<> then) {
    co_yield tween;
    then();
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnce) {
    const Tween tween = Tweens::MoveX(tin, 8, 1).SetDelay(0.5f).OnComplete(Note("done"));
    Seconds(0.25f);
    tin->SetPosition({4, 1, 0});
    Seconds(0.75f);
    // The start was read as 4, after the delay, not as the 0 at creation. Halfway through, 7 is
    // three quarters of the way to 8, so the default ease is not linear. Only x is written, which
    // keeps y at 1.
    EXPECT_EQ(tin->Position(), Vector3(7, 1, 0));
    Seconds(2);
    EXPECT_EQ(X(), 8);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhilePaused) {
    Time::SetScale(0);
    Slide(1, 0.5f);
    Tweens::Scale(tin, 2, 0.5f).SetUnscaled();
    Seconds(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(tin->LocalScale(), Vector3(2));
}

TEST_F(TweenTest, KillingNeverCompletesButReleasesWhoeverWaits) {
    // Destroying tin has to come last, since the other ways still need it.
    const std::function<void(Tween)> ways[] = {[](Tween tween) { tween.Kill(); }, [&](Tween) { Tweens::Kill(tin); },
                                               [&](Tween) { Destroy(tin); }};
    for (const auto& kill : ways) {
        notes.clear();
        const Tween tween = Slide(10, 1).OnComplete(Note("done"));
        Scheduler::Start(WaitThenCall(tween, Note("released")));
        // Lets the coroutine reach its wait before the tween is killed.
        Frames();
        kill(tween);
        Seconds(2);
        EXPECT_THAT(notes, ElementsAre("released"));
    }
    // With its target destroyed, a new tween is inactive from the start.
    EXPECT_FALSE(Slide(1, 1).IsActive());
}

TEST_F(TweenTest, ASequenceChainsItsTweensEvenWithinOneFrame) {
    const Sequence sequence = Tweens::Sequence()
                                  .Append(Slide(1, 0.0625f))
                                  .AppendCallback({Unowned, [this] { EXPECT_EQ(X(), 1); }})
                                  .Append(Slide(3, 0.125f))
                                  .Join(Tweens::Scale(tin, 2, 0.4375f))
                                  .AppendInterval(0.5f)
                                  .AppendCallback(Note("end"));
    // 0.0625 + 0.4375 + 0.5: the interval follows the longer of the two joined tweens.
    EXPECT_EQ(sequence.Duration(), 1);
    Frames();
    // One frame finishes the first slide and hands the remaining 0.0625 to the second, which is
    // then halfway from 1 to 3. A start read too early, at 0, would give 1.5.
    EXPECT_FLOAT_EQ(X(), 2);
    Seconds(0.75f);
    EXPECT_THAT(notes, ElementsAre());
    Frames();
    EXPECT_TRUE(sequence.IsComplete());

    // A completed sequence can be extended and runs on from 3; the earlier callback is not called
    // again.
    sequence.Append(Slide(5, 0.25f));
    Frames();
    EXPECT_FLOAT_EQ(X(), 4);
    sequence.Complete();
    EXPECT_EQ(X(), 5);
    EXPECT_THAT(notes, ElementsAre("end"));
}

TEST_F(TweenTest, KillingATargetReachesIntoSequencesAndSparesTheRest) {
    const auto lid = SceneObject::Create("Lid");
    Tweens::Sequence().Append(Slide(8, 1)).Join(Tweens::MoveY(lid, 1, 1)).AppendCallback(Note("end"));
    Frames(2);
    Tweens::Kill(tin);
    Seconds(1);
    // Two frames of the slide moved tin by 8 * 0.25, and there it stays, while the joined move and
    // the final callback still run.
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(lid->Position().y, 1);
    EXPECT_THAT(notes, ElementsAre("end"));
}

TEST_F(TweenTest, CallbacksMayKillWhatCallsThem) {
    Sequence sequence = Tweens::Sequence();
    // The lambda captures the handle by reference, so sequence must outlive the run. Neither the
    // next callback nor completion may follow the kill.
    sequence.AppendCallback({Unowned, [&] { sequence.Kill(); }}).AppendCallback(Note("late")).OnComplete(Note("done"));
    Tween flight = Tweens::Path(tin, Polyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}), 0.25f).SetEase(Ease::Linear);
    // The handle is emptied before its tween is killed, so the callback changes the very variable
    // it reads while it runs.
    flight.OnComplete(Note("landed")).OnUpdate({Unowned, [&] { std::exchange(flight, {}).Kill(); }});
    Seconds(1);
    // One of two frames covers half the path by length: 2 of 4 units, which is 1 along x and then
    // 1 up. Half by segments would stop at the corner.
    EXPECT_EQ(tin->Position(), Vector3(1, 1, 0));
    EXPECT_THAT(notes, ElementsAre());
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    Slide(4, 0.5f).SetLoops(2, LoopMode::Yoyo);
    Seconds(0.625f);
    // 0.125 seconds into the way back, a quarter of the return from 4.
    EXPECT_EQ(X(), 3);
    Seconds(1);
    EXPECT_EQ(X(), 0);

    Tweens::Sequence().Append(Slide(2, 0.25f)).AppendCallback(Note("half")).Append(Slide(8, 0.25f)).SetLoops(Forever);
    Seconds(1.125f);
    // Two loops of 0.5 and 0.125 of a third. The slide starts from 0 again; starting from the 8
    // where the last loop ended would give 5.
    EXPECT_EQ(X(), 1);
    EXPECT_THAT(notes, ElementsAre("half", "half"));
}

TEST_F(TweenTest, JumpsTurnsPunchesAndShakesLeaveAndReturn) {
    Tweens::Jump(tin, {2, 0, 0}, 3, 1, 1);
    Tweens::RotateBy(tin, {0, 360, 0}, 1).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(tin->Position(), Vector3(1, 3, 0));
    // Half of a full turn faces backwards. Comparing only start and end rotations would show no
    // turn at all.
    EXPECT_NEAR(tin->Forward().z, -1, 1e-4f);
    Seconds(0.5f);

    Tweens::PunchScale(tin, Vector3(0.5f), 2, {.vibrato = 2});
    Tweens::ShakePosition(tin, {1, 0, 0}, 2, {.vibrato = 2, .randomness = 0, .fadeOut = false});
    std::vector<float> scales, offsets;
    for (int i = 0; i < 16; ++i) {
        Frames();
        scales.push_back(tin->LocalScale().x);
        // The jump ended at x = 2, which is where the shake starts and must return to.
        offsets.push_back(X() - 2);
    }
    EXPECT_GT(std::ranges::max(scales), 1.4f);
    EXPECT_LT(std::ranges::min(scales), 0.7f);
    // Without randomness or fading the shake reaches its full strength of 1.
    EXPECT_EQ(std::ranges::min(offsets), -1);
    EXPECT_EQ(tin->LocalScale(), Vector3(1));
    EXPECT_EQ(tin->Position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, TypingNeverCutsATagOrACharacter) {
    const auto show = [&](const std::string& text) { notes.push_back(text); };
    Tweens::Text(tin, [] { return ""; }, show, "é<b>ab</b>!", 0.5f);
    Seconds(0.5f);
    // Four visible characters in four frames. The two-byte é appears whole, an opening tag comes
    // with the character after it, and a closing tag with the one before.
    EXPECT_THAT(notes, ElementsAre("é", "é<b>a", "é<b>ab</b>", "é<b>ab</b>!"));
}

}
}
