/*
 * Traces routines frame by frame: how they wait, stop, pause, fail and depend on their hosts, and
 * how timers, tasks and web requests build on them. Small step functions write notes into one
 * string as they run, and a test compares that string with the expected order and frame numbers.
 * The number after each @ counts from the end of the fixture's setup. Callbacks are bound to the
 * fixture, which is an Object for that purpose.
 */
#include "framework/core/routines/AsyncBridges.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/routines/WebRequestRoutine.h"
#include "framework/core/time/Timer.h"
#include "tests/framework/core/AllocationCounter.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

/// Frames are a quarter of a second. What happens is noted with the number of its frame.
class Routines : public EngineTest, public Object {
public:
    Routines() : EngineTest(0.25f) {
        Frames();
        start = Time::FrameCount();
    }

    void Note(std::string_view what) { notes += fmt::format("{}@{} ", what, Time::FrameCount() - start); }
    Action<> Noting(std::string what) {
        return {this, [this, what] { Note(what); }};
    }
    // Returns the routine so that a test can go on to stop or await it. The subscriptions come
    // after the start, so they must also report a routine that has already ended.
    Routine Watched(Routine routine) {
        routine.OnFinishedEvent().Subscribe(Noting("finished"));
        routine.OnStoppedEvent().Subscribe(Noting("stopped"));
        return routine;
    }

    // Started in frame 0, it passes its two yields in frames 1 and 2 and so notes its name in
    // frame 2.
    Steps Frames2(std::string name) {
        co_yield NextFrame;
        co_yield NextFrame;
        Note(name);
    }
    template <class Awaited> Steps After(Awaited awaited) {
        co_yield std::move(awaited);
        Note("after");
    }
    Steps Fail() {
        co_yield NextFrame;
        throw Error("burnt");
    }

    std::string notes;
    int start = 0;
};

TEST_F(Routines, NestingAndFinishedWaitsCostNoFrame) {
    const Routine inner = Routine::Start(Frames2("inner"));
    Watched(Routine::Start(After(inner)));
    Routine::Start(After(Frames2("nested")));
    Frames(3);
    // The inner routine finished a frame ago, so both notes appear in frame 3 without another
    // frame being run.
    Watched(Routine::Start(After(inner)));
    EXPECT_EQ(notes, "inner@2 after@2 finished@2 nested@2 after@2 after@3 finished@3 ");
}

TEST_F(Routines, AStoppedRoutineEndsWhenItIsNextResumed) {
    Watched(Routine::Start(After(WaitForRealSeconds(5)))).Stop();
    Watched(Routine::Start(After(WaitForSeconds(1)))).Stop();
    EXPECT_EQ(notes, "");
    Frames(6);
    // Stop itself notes nothing. The real-time wait is looked at again in the next frame, while
    // one second of game time is resumed only after 1 / 0.25 = 4 frames.
    EXPECT_EQ(notes, "stopped@1 stopped@4 ");
}

TEST_F(Routines, StoppingSpreadsAlongWaitsAndLinks) {
    const Routine awaited = Routine::Update(nullptr), linked = Routine::Update(nullptr);
    Routine::Start(After(awaited)).Stop();
    Frames();
    // Stopping the waiter also stopped the routine that it was waiting for, once a frame had
    // passed.
    EXPECT_TRUE(awaited.Stopped());
    // Waiting for a stopped routine stops the waiter as well, so it notes stopped and never after.
    Watched(Routine::Start(After(awaited)));
    // A link does not wait: the step after it runs at once, and the stop still reaches the linked
    // routine in the same frame.
    Routine::Start(After(LinkToStopRoutine(linked))).Stop();
    EXPECT_TRUE(linked.Stopped());
    EXPECT_EQ(notes, "stopped@1 after@1 ");
}

TEST_F(Routines, PausingHoldsTheSteps) {
    const Routine routine = Routine::Start(Frames2("done"));
    routine.Pause();
    Frames(3);
    routine.Resume();
    Frames(3);
    // The three paused frames do not count towards the two yields, which pass in frames 4 and 5.
    EXPECT_EQ(notes, "done@5 ");
}

TEST_F(Routines, ItIsAbandonedWithItsHostOrByAnError) {
    const Ref<SceneObject> host = SceneObject::Create("Host");
    const Routine hosted = Watched(Routine::Start(Frames2("hosted"), host)), failing = Watched(Routine::Start(Fail()));
    Destroy(host);
    Frames(3);
    EXPECT_EQ(notes, "");
    // An abandoned routine raises neither event and still says that it is running, so nothing
    // should wait for one to end.
    EXPECT_TRUE(hosted.Running() && failing.Running());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

struct Idle : Component {
    static void Reflect(TypeBuilder<Idle>& type) { type.Base<Component>(); }
};

TEST_F(Routines, ADisabledHostHaltsThemUntilItIsEnabledAgainButAnInactiveOneDoesNot) {
    Types::Add<Idle>();
    const Ref<SceneObject> object = SceneObject::Create("Host");
    const Ref<Component> component = object->AddComponent<Idle>();
    Watched(Routine::Start(Frames2("component"), component));
    Watched(Routine::Start(Frames2("object"), object));
    Frames();
    component->SetEnabled(false);
    object->SetActive(false);
    Frames(3);
    // The component's routine has one yield left and is held, while the object's goes on although
    // the object is inactive.
    EXPECT_EQ(notes, "object@2 finished@2 ");
    component->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(notes, "object@2 finished@2 component@5 finished@5 ");
}

struct Busy : Component {
    static void Reflect(TypeBuilder<Busy>& type) { type.Base<Component>(); }
    static Steps Forever() {
        while (true) co_yield NextFrame;
    }
};

TEST_F(Routines, AHostThatAlsoRunsCoroutinesHoldsThemAndStopsOnlyItsCoroutinesWhenDisabled) {
    Types::Add<Busy>();
    const Ref<SceneObject> object = SceneObject::Create("Host");
    const Ref<Busy> component = object->AddComponent<Busy>();
    const Ref<Coroutine> coroutine = component->StartCoroutine(Busy::Forever());
    const Routine held = Watched(Routine::Start(Frames2("held"), component));
    Watched(Routine::Start(After(held)));
    Frames();
    component->SetEnabled(false);
    Frames(3);
    // Disabling ends the engine's coroutine and clears the reference to it, but the routine on the
    // same component is only held.
    EXPECT_FALSE(coroutine);
    EXPECT_EQ(notes, "");
    component->SetEnabled(true);
    Frames(3);
    // Both routines resume after frame 4, and the waiting one follows in the same frame as the one
    // it awaits.
    EXPECT_EQ(notes, "held@5 finished@5 after@5 finished@5 ");
}

TEST_F(Routines, TheReadyMadeLoopsAreFrameExact) {
    Routine::WaitForNumberOfFrames(0, Noting("now"));
    Routine::UpdateFrames(2, {this, [this](int frame) { Note(std::to_string(frame)); }}, Noting("frames"));
    Frames(2);
    // Zero frames call back within the call itself, and a count of 2 covers the starting frame and
    // the next. The exchange empties the notes for the second half.
    EXPECT_EQ(std::exchange(notes, ""), "now@0 0@0 1@1 frames@1 ");

    const auto update = [this](const Timer& timer) { Note(fmt::format("{:.2f}", timer.CurrentTime())); };
    Routine::UpdateSeconds(0.5f, {this, update}, Noting("seconds"));
    Frames(4);
    // The first step falls in the starting frame, 2. The time reaches 0.5 in frame 3, and one more
    // update at that time comes before the end in frame 4.
    EXPECT_EQ(notes, "0.25@2 0.50@3 0.50@4 seconds@4 ");
}

TEST_F(Routines, TimersDieWithTheirSceneAndRealOnesIgnoreThePause) {
    const Ref<Scene> scene = Scenes::Create("Level");
    Scenes::SetActive(scene);
    Routine::UpdateSeconds(1, nullptr, Noting("update"));
    Timer::StartLoopedTimer(0.5f, 1.25f, Noting("loops"));
    Timer::StartTimer(1, false, Noting("cancelled"))->Cancel();
    const Ref<SceneObject> holder = Scenes::FindObject("TimerHolder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetScene(), scene);
    Scenes::Unload(scene);
    Frames(5);
    // The looped timer would have called back in frame 4, as the next test shows, so its absence
    // means that it went with the scene's holder.
    EXPECT_EQ(std::exchange(notes, ""), "update@4 ") << "a routine steps its own timer";
    Time::SetScale(0);
    Frames();
    Timer::StartTimer(0.5f, false, Noting("game"));
    Timer::StartTimer(0.5f, true, Noting("real"));
    Frames(5);
    // With the scale at 0 game time stands still, while two frames of 0.25 real seconds complete
    // the other timer.
    EXPECT_EQ(notes, "real@8 ") << "the next timer makes a new holder";
}

TEST_F(Routines, ALoopedTimerCallsBackOnceAfterItsRoundedIterations) {
    Timer::StartLoopedTimer(0.5f, 1.25f, Noting("two"));
    Timer::StartLoopedTimer(0.5f, 2.0f, Noting("four"));
    Frames(9);
    // 1.25 / 0.5 is 2.5 and rounds to 2 iterations, or one second, which is 4 frames; 2.0 / 0.5
    // gives 4 iterations and 8 frames.
    EXPECT_EQ(notes, "two@4 four@8 ");
}

TEST_F(Routines, TasksEndAsTheirStepsDo) {
    EXPECT_TRUE(ToTask(Steps()).IsSuccess());
    const CancellationSource source;
    const Task<> done = ToTask(Frames2("done")), failed = ToTask(Fail());
    const Task<> cancelled = ToTask(Frames2("cancelled"), source.Token());
    // Cancelling comes before the steps reach their note, so only done is written.
    source.Cancel();
    Frames(3);
    EXPECT_TRUE(done.IsSuccess() && cancelled.IsCancelled());
    EXPECT_THAT([&] { failed.Result(); }, testing::ThrowsMessage<Error>("burnt"));
    EXPECT_EQ(notes, "done@2 ");
}

TEST_F(Routines, AWebRequestReportsItsProgressAndItsError) {
    struct Request {
        // False during the frame in which the request is made and true from the next one on.
        bool IsDone() const { return Time::FrameCount() > end; }
        float DownloadProgress() const { return 0.5f; }
        float UploadProgress() const { return 0; }
        std::string Error() const { return "lost"; }
        int end = Time::FrameCount();
    };
    const auto noting = [this](const char* what) { return [this, what] { Note(what); }; };
    Routine::Start(WebRequestRoutine(std::make_shared<Request>(), {this, noting("progress")}, {this, noting("ok")},
                                     {this, noting("error")}));
    Frames(2);
    // Progress is reported once more in the frame that ends the request, and the non-empty error
    // selects the error callback over ok.
    EXPECT_EQ(notes, "progress@0 progress@1 error@1 ");
}

TEST_F(Routines, SteppingAllocatesNothing) {
    int steps = 0;
    // Measures what four frames cost without routines, as the limit for the same number of frames
    // with them.
    const int idle = Fixtures::CountAllocations([&] { Frames(4); });
    Routine::Start(After(Routine::Update({this, [&] { ++steps; }})));
    Routine::UpdateSeconds(9, {this, [&] { ++steps; }});
    // Runs one frame uncounted, so that only settled stepping is measured.
    Frames();
    EXPECT_LE(Fixtures::CountAllocations([&] { Frames(4); }), idle);
    // Each loop steps once when it starts and once in each of five frames: 2 * 6 = 12. Nine
    // seconds last 36 frames, so neither loop ends early.
    EXPECT_EQ(steps, 12);
}

}
}
