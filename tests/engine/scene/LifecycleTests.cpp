/*
 * Runs the engine frame by frame and checks what objects, coroutines, signals, scenes and the
 * profiler do at the edges of their lives. A component appends its owner's name and the hook to a
 * shared trace, and can fire a callback from a chosen hook, so a test can destroy or reparent
 * objects in the middle of a frame. The tests build objects from code or scene text, advance
 * frames, then compare the trace, the logged errors and whether references still hold. Creation
 * and enabling show up in the trace at once, while destruction waits for a frame to run, which is
 * why Frames follows Destroy before a reference is expected to be false.
 */
#include "engine/assets/SceneLoading.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

AppStatic<std::vector<std::string>> trace;

// Empties the trace as it returns it, so each expectation sees only the hooks run since the
// previous call.
std::vector<std::string> TakeTrace() {
    return std::exchange(*trace, {});
}

struct IPokeable {
    virtual ~IPokeable() = default;
    virtual void Poke() = 0;
};

struct Probe : Component, IPokeable {
    // The type description decides what a clone receives: other and things are carried over, while
    // count is marked as not stored and starts again at 0.
    static void Reflect(TypeBuilder<Probe>& type) {
        type.Base<Component>().Field("other", &Probe::other).Field("things", &Probe::things);
        type.Field("count", &Probe::count).NotStored();
    }

    // The entry is written before the callback runs, so the hook is on record even when the
    // callback throws or destroys the owner.
    void Note(const std::string& hook) {
        trace->push_back(Owner()->Name() + " " + hook);
        if (hook == triggerHook) onTrigger();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Poke() override { ++count; }

    // Counts before it yields, so the first increment comes from starting the coroutine and not
    // from a later frame.
    Steps Count(int times) {
        for (int i = 0; i < times; ++i) {
            ++count;
            co_yield NextFrame;
        }
    }
    // Goes on into a nested coroutine that writes to this component, so it has to be stopped once
    // the owner is gone.
    Steps DestroySelf() {
        Destroy(Owner());
        co_yield Count(100);
    }
    // Nothing pokes the leader in the test, so count becomes -1 only if the leader's destruction
    // ends the wait and lets this coroutine continue.
    Steps Follow(Ref<Probe> leader) {
        co_yield leader->WaitOnSelf();
        count = -1;
    }
    Steps WaitOnSelf() {
        co_yield WaitUntil([this] { return count > 0; });
    }

    // Refers to the component through an interface that is not itself a Component; clones and
    // scene text must still resolve it to the Probe.
    Ref<IPokeable> other;
    std::vector<Ref<SceneObject>> things;
    int count = 0;
    std::string triggerHook;
    Action<> onTrigger;
};

struct Lifecycles : EngineTest {
    // Registers Probe so that scene text can name it.
    Lifecycles() : EngineTest(0.02f) { Types::Add<Probe>(); }
    static Ref<Probe> Make(const char* name, Ref<SceneObject> parent = nullptr) {
        return SceneObject::Create(name, parent)->AddComponent<Probe>();
    }
};

}

TEST_F(Lifecycles, HooksRunInOrder) {
    // C starts inactive, so it gets no hook at all, not even create, until it is activated below.
    const auto root = Spawn("children: {A: {Probe: , children: {B: {Probe: }}}, C: {active: false, Probe: }}");
    EXPECT_THAT(TakeTrace(), ElementsAre("A create", "B create", "A enable", "B enable"));
    Frames();
    EXPECT_THAT(TakeTrace(),
                ElementsAre("A start", "B start", "A fixed", "B fixed", "A update", "B update", "A late", "B late"));

    // Switching off A also disables B beneath it. C gets create and enable inside the SetActive
    // call, but its start waits for the next frame.
    root->Find("A")->SetActive(false);
    root->Find("C")->SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("A disable", "B disable", "C create", "C enable"));
    Destroy(root);
    Frames();
    // C still lives through a whole frame after Destroy. A and B were disabled earlier, so they go
    // straight to destroy without a second disable.
    EXPECT_THAT(TakeTrace(), ElementsAre("C start", "C fixed", "C update", "C late", "A destroy", "B destroy",
                                         "C disable", "C destroy"));
    EXPECT_FALSE(root);
}

TEST_F(Lifecycles, AnObjectMayDestroyItselfInAnyHook) {
    for (const char* hook : {"create", "enable", "start", "fixed", "update", "late"}) {
        // The setup function has to run before OnCreate, or the "create" round would never
        // trigger.
        const auto probe = SceneObject::Create("P")->AddComponent<Probe>([&](Probe& self) {
            self.triggerHook = hook;
            self.onTrigger = {&self, [&self] { Destroy(self.Owner()); }};
        });
        // Even when the create hook asked for destruction, the object is alive until the frame
        // runs.
        ASSERT_TRUE(probe) << hook;
        Frames();
        EXPECT_FALSE(probe) << hook;
        EXPECT_EQ(std::ranges::count(TakeTrace(), "P destroy"), 1) << hook;
    }
}

TEST_F(Lifecycles, DestructionHooksSeeEverythingAndCanRescueAChild) {
    const auto parent = Make("Parent"), child = Make("Child", parent->Owner()), neighbour = Make("Neighbour");
    Ref<Probe> lateChild;
    parent->triggerHook = "destroy";
    // Neighbour was queued for destruction first, yet must still be usable here. Child leaves the
    // doomed parent and survives, while Late joins a doomed object and must go in the same frame,
    // with its own destroy hook.
    parent->onTrigger = {parent, [&] {
                             neighbour->Poke();
                             child->Owner()->SetParent(nullptr);
                             lateChild = Make("Late", neighbour->Owner());
                         }};
    Destroy(neighbour->Owner());
    Destroy(parent->Owner());
    Frames();
    EXPECT_TRUE(child && !parent && !neighbour && !lateChild);
    EXPECT_THAT(TakeTrace(), testing::Contains("Late destroy"));
}

TEST_F(Lifecycles, UsingADeadRefIsLoggedAndTheFrameGoesOn) {
    const auto first = Make("First"), second = Make("Second"), gone = Make("Gone");
    first->other = gone;
    // Destroys the component alone; its owner stays.
    Destroy(gone);
    Frames();
    first->triggerHook = "update";
    first->onTrigger = {first, [&] { first->other->Poke(); }};
    // Drops the earlier frame's entries, so "Second update" can only come from the frame in which
    // First failed.
    TakeTrace();
    Frames();
    EXPECT_THAT(TakeErrors(), ElementsAre("Used a IPokeable that has been destroyed (in Probe on First)"));
    EXPECT_THAT(TakeTrace(), testing::Contains("Second update"));
    // A reference that never had a target throws straight to the caller, unlike the destroyed one
    // above, whose error was logged by the frame.
    EXPECT_THROW(Ref<Probe>()->Poke(), EmptyRefError);
}

TEST_F(Lifecycles, SignalsDropEndedHandlesAndSkipDeadTargets) {
    const auto kept = Make("Kept"), removed = Make("Removed"), gone = Make("Gone");
    auto signal = std::make_unique<Signal<int>>();
    // The first handler frees the signal while it is being raised; the handlers after it must
    // still be reached, as the count of kept shows. Handlers may also ignore the int argument.
    signal->Subscribe({Unowned, [&] { signal.reset(); }});
    for (const auto& probe : {kept, gone}) signal->Subscribe({probe, &Probe::Poke});
    Subscription ended = *signal += {removed.Get(), &Probe::Poke};
    ended.Reset();
    Destroy(gone);
    Frames();
    (*signal)(1);
    EXPECT_EQ(kept->count, 1);
    EXPECT_EQ(removed->count, 0);
}

TEST_F(Lifecycles, CoroutinesEndWithTheirObjectOrHost) {
    const auto doomed = Make("Doomed"), disabled = Make("Disabled"), leader = Make("Leader"),
               follower = Make("Follower");
    const auto unhosted = Scheduler::Start(doomed->DestroySelf());
    disabled->StartCoroutine(disabled->Count(100));
    follower->StartCoroutine(follower->Follow(leader));
    Frames(2);
    disabled->SetEnabled(false);
    Destroy(leader);
    Frames(2);
    EXPECT_FALSE(unhosted);
    // One increment at the start plus one for each of the first two frames gives 3; the two frames
    // after disabling add nothing.
    EXPECT_EQ(disabled->count, 3);
    EXPECT_EQ(follower->count, -1);
}

TEST_F(Lifecycles, WaitsEndInTheirOwnPhase) {
    // The lambda captures nothing, so the coroutine does not depend on the closure object
    // outliving the call.
    const auto waits = []() -> Steps {
        const auto note = [](const char* what) { trace->push_back(fmt::format("{} {}", what, Time::FrameCount())); };
        co_yield WaitUntil([] { return true; });
        note("ready");
        co_yield NextFixedStep;
        note(Time::InFixedStep() ? "step" : "outside the step");
        co_yield EndOfFrame;
        note("end");
        co_yield WaitForSeconds(0.1f);
        note("seconds");
        // The nested coroutine throws a frame later, when the scheduler resumes it. The error must
        // end the outer coroutine too and be logged once.
        co_yield []() -> Steps {
            co_yield NextFrame;
            throw Error("burnt");
        }();
        note("unreachable");
    };
    Scheduler::Start(waits());
    Frames(10);
    // The first wait is already true and passes at frame 0, before any frame has run. The fixed
    // step and the frame end both fall in frame 1, and 0.1 seconds at 0.02 a frame is five more
    // frames, hence 6.
    EXPECT_THAT(TakeTrace(), ElementsAre("ready 0", "step 1", "end 1", "seconds 6"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("burnt")));
}

TEST_F(Lifecycles, ClonesRemapInnerReferencesAndKeepOuterOnes) {
    const auto outside = SceneObject::Create("Outside");
    const auto original =
        Spawn("{Probe: {other: Inner, things: [Inner]}, children: {Inner: {Probe: }}}")->GetComponent<Probe>();
    original->things.push_back(outside);
    original->count = 7;

    // The clone is placed under the very object being copied. Its child count of 1 shows that it
    // copied Inner but not itself.
    const Ref<Probe> clone = Instantiate(original, original->Owner());
    const auto inner = clone->Owner()->Find("Inner");
    EXPECT_EQ(clone->Owner()->ChildCount(), 1);
    EXPECT_TRUE(clone->other == inner->GetComponent<Probe>());
    // Inner is replaced by the clone's own Inner, while outside lies beyond the copied tree and
    // stays the same object, in the same order.
    EXPECT_TRUE(clone->things == (std::vector{inner, outside}));
    EXPECT_EQ(clone->count, 0);
}

TEST_F(Lifecycles, ReparentingKeepsThePoseAndSurvivesAZeroScale) {
    const auto parent = Spawn("{position: [1, 2, 3], rotation: [10, 80, 0], scale: 2}");
    const auto child = Spawn("{position: [4, 0, 0], rotation: [0, 0, 30]}");
    child->SetParent(parent);
    EXPECT_LT(Distance(child->Position(), Vector3(4, 0, 0)), 1e-4f);
    EXPECT_LT(Angle(child->Rotation(), FromEuler(0, 0, 30)), 0.01f);
    // The child keeps its world scale of 1 under a parent scaled by 2, so its local scale becomes
    // 1 / 2 = 0.5.
    EXPECT_LT(Distance(child->LocalScale(), Vector3(0.5f)), 1e-4f);

    const uint32_t version = child->PoseVersion();
    parent->SetLocalScale(Vector3(0));
    // The child was not touched, but its world pose depends on the parent, so its version must
    // change as well.
    EXPECT_NE(child->PoseVersion(), version);
    // Turning a world position into a local one would divide by the parent's zero scale; the
    // result must remain finite.
    child->SetPosition({1, 1, 1});
    EXPECT_TRUE(IsFinite(child->LocalPosition()));
    // The parent would become a descendant of itself, so the call is refused.
    EXPECT_THROW(parent->SetParent(child), ArgumentError);
}

TEST_F(Lifecycles, ScenesLoadWhenAllowedAndTakeTheirObjectsWithThem) {
    AddContent("Scene Pantry: {children: {Jar: {Probe: {other: Lid}}, Lid: {Probe: }}}\nScene Cellar:");
    const auto loading = LoadSceneAsync("Pantry");
    loading->allowActivation = false;
    Frames(3);
    EXPECT_TRUE(Scenes::Find("Pantry")->IsLoading());
    // Until activation is allowed, the scene is found but none of its objects has run a hook.
    EXPECT_THAT(TakeTrace(), IsEmpty());

    loading->allowActivation = true;
    Frames();
    ASSERT_TRUE(loading->IsDone());
    const auto jar = Scenes::FindObject("Jar"), lid = Scenes::FindObject("Lid");
    // Lid outlives the scene it came from, while Jar, which refers to it, goes with Pantry.
    lid->KeepAcrossLoads();
    LoadScene("Cellar", LoadSceneMode::Single);
    Frames();
    EXPECT_TRUE(lid && !jar && !Scenes::Find("Pantry"));
    EXPECT_EQ(Scenes::Active()->Name(), "Cellar");
}

TEST_F(Lifecycles, ASecondBootSharesNothingWithTheFirst) {
    const auto play = [&] {
        // Measured before Make, whose create hook adds to the trace; anything left from an earlier
        // boot would raise this number.
        const size_t inherited = trace->size() + Scenes::Roots().size();
        const auto probe = Make("Probe");
        Scheduler::Start(probe->Count(1000));
        Frames(5);
        const auto result = std::tuple(inherited, probe->count, Time::Now(), Time::UtcTicks(), Random::Shared().Next());
        // Set after the results are taken, so a time scale that leaked through Restart would alter
        // the second run.
        Time::SetScale(0);
        return std::pair(probe, result);
    };
    const auto [firstProbe, first] = play();
    Restart();
    EXPECT_FALSE(firstProbe || Types::Find("Probe"));
    // Equality covers the clock, the UTC ticks and the random number too, so each boot must begin
    // them from the same state.
    EXPECT_EQ(play().second, first);
}

TEST_F(Lifecycles, AFramesProfileNamesWhereItsTimeWentOnlyWhileItIsOn) {
    const auto probe = Make("Timed");
    probe->triggerHook = "update";
    probe->onTrigger = [] {
        for (int i = 0; i < 2; ++i) {
            // Each section lasts until the end of its scope, so inner closes before outer. Two
            // passes of the loop are merged into one entry with a count of 2.
            const FrameSection outer("the probe");
            const FrameSection inner("inside the probe");
        }
    };
    application->RunFrame();
    EXPECT_THAT(FrameProfile::Current(), IsEmpty()) << "while it is off";

    FrameProfile::SetEnabled(true);
    application->RunFrame();
    const auto entries = FrameProfile::Current();
    const auto find = [&](std::string_view name) {
        const auto found = std::ranges::find(entries, name, &FrameProfile::Entry::name);
        return found == entries.end() ? nullptr : &*found;
    };
    ASSERT_TRUE(find("update hooks") && find("the probe") && find("inside the probe") && find("draw"));
    EXPECT_EQ(find("update hooks")->depth, 0);
    EXPECT_EQ(find("the probe")->depth, 1);
    EXPECT_EQ(find("inside the probe")->depth, 2);
    EXPECT_EQ(find("the probe")->count, 2);
    // A section's time includes the sections nested in it, so an outer one can't be shorter than
    // an inner one.
    EXPECT_GE(find("update hooks")->milliseconds, find("the probe")->milliseconds);
    EXPECT_GE(find("the probe")->milliseconds, find("inside the probe")->milliseconds);

    probe->triggerHook.clear();
    application->RunFrame();
    EXPECT_FALSE(find("the probe")) << "each frame starts a new account";
}
