/*
 * Checks how services are registered, found, injected and removed through the static
 * ServiceLocator. The tests register small types under a type and an optional id, then look at
 * what GetInstance, a ServiceReference, an Injected field or a ServiceHandle yields. Registrations
 * are shared by everything in a test, so a reporter has to leave alone what another one
 * registered.
 */
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceInjector.h"
#include "framework/core/services/ServiceReference.h"
#include "framework/core/services/ServiceRegistrations.h"
#include "framework/core/services/ServiceReporters.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Locator = ServiceLocator;
using Services = EngineTest;

struct Oven : Component {};
struct Whisk : Object, IDisposable {
    void Dispose() override { disposed = true; }
    bool disposed = false;
};
struct Dough : AsyncService<Dough> {
    using AsyncService::ReportServiceReady;
};
struct Egg;
struct Hen : Object, Injectable {
    Hen();
    Injected<Egg> egg;
};
struct Egg : Object, Injectable {
    Injected<Hen> hen{this};
    Injected<Whisk> whisk{this, "spare"};
};
// Defined only after Egg because the two types name each other, and Egg is merely declared where
// Hen's body stands.
Hen::Hen() : egg(this) {}

TEST_F(Services, TheFirstRegistrationOfAKeyStays) {
    const auto first = std::make_shared<Whisk>();
    Locator::RegisterInstance<Whisk>(first);
    Locator::RegisterInstance<Whisk>(std::make_shared<Whisk>());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Whisk - id: DEFAULT, is already registered!")));
    EXPECT_THROW((Locator::Register<Whisk, Whisk>()), Error);

    const ServiceReference<Whisk> reference;
    EXPECT_EQ(reference.Reference(), first.get());
    Locator::Remove<Whisk>();
    EXPECT_TRUE(first->disposed);
    // The reference goes on yielding the service it already found, though that was removed and
    // disposed; first still keeps the object alive.
    EXPECT_EQ(reference.Reference(), first.get());

    Locator::RegisterNullService<Whisk, Whisk>();
    EXPECT_TRUE(Locator::GetInstance<Whisk>("other"));
    // The null service answers for an id that nobody registered, unless false is passed.
    EXPECT_THROW(Locator::GetInstance<Whisk>("other", false), Error);
}

TEST_F(Services, WaitersHearOnceThatAServiceIsReady) {
    std::string heard;
    const ServiceReference<Dough> reference;
    reference.WaitForInstanceRegistered({Unowned, [&] { heard += "registered "; }});
    reference.WaitForInstanceReady({Unowned, [&] { heard += "ready "; }});
    Locator::WaitForAllIn({Unowned, [&] { heard += "all "; }}, reference, ServiceReference<Whisk>());
    const Routine routine = Routine::Start(reference.WaitForInstance());
    const auto task = reference.WaitForInstanceAsync();

    const auto dough = std::make_shared<Dough>();
    Locator::RegisterInstance<Dough>(dough);
    Frames();
    // Registration alone does not end the wait, since Dough has yet to report itself ready.
    EXPECT_TRUE(routine.Running());
    dough->ReportServiceReady();
    dough->ReportServiceReady();
    // Completes the wait for all: Whisk is no AsyncService, so registering it is enough.
    Locator::RegisterInstance<Whisk>(std::make_shared<Whisk>());
    Frames();
    EXPECT_EQ(heard, "registered ready all ");
    EXPECT_TRUE(routine.Ended());
    EXPECT_EQ(task.Result(), dough.get());
}

TEST_F(Services, FactoriesInjectWhatTheyMakeEvenInACircle) {
    Locator::Register<Hen, Hen>();
    Locator::Register<Egg, Egg>();
    // Not a singleton, so another request makes another Whisk. Hen is shared, which lets the
    // circle close on the same hen.
    Locator::Register<Whisk, Whisk>("spare").SetAsSingleton(false);
    const Ref<Hen> hen = Locator::GetInstance<Hen>();
    EXPECT_EQ(hen->egg->hen, hen);
    EXPECT_TRUE(hen->egg->whisk);
    EXPECT_NE(hen->egg->whisk, Locator::GetInstance<Whisk>("spare"));
    hen->egg = nullptr;

    Locator::Register<Oven, Oven>();
    const Ref<SceneObject> owner = Locator::GetInstance<Oven>()->Owner();
    EXPECT_EQ(owner->Name(), "Oven (Instance)");
    Locator::RegisterTemplate<Oven>(SceneObject::Create("Kitchen"), "spare");
    EXPECT_EQ(Locator::GetInstance<Oven>("spare")->Owner()->Name(), "Kitchen");
    Locator::RemoveAll();
    Frames();
    EXPECT_FALSE(owner);
}

TEST_F(Services, AReporterRemovesExactlyWhatItRegistered) {
    Types::Add<Oven>();
    const std::string kitchen = "{HierarchyServiceReporter: {}, children: {Oven: {Oven: {}}}}";
    constexpr ServiceHandle<Oven> handle;
    const Ref<SceneObject> first = Spawn(kitchen);
    // The second kitchen finds the key taken, and its end must not remove the Oven of the first.
    Destroy(Spawn(kitchen));
    Frames();
    ASSERT_TRUE(Locator::HasService<Oven>());
    EXPECT_EQ(handle()->Owner()->Parent(), first);

    // The Oven goes before its reporter, so the key has to end up free although the component is
    // already gone by then.
    Destroy(first->Child(0));
    Frames();
    Destroy(first);
    Frames();
    EXPECT_FALSE(Locator::HasService<Oven>());

    const Ref<SceneObject> second = Spawn(kitchen);
    EXPECT_EQ(handle()->Owner()->Parent(), second);
    // With the key freed by hand, third registers its own Oven while second still exists, and the
    // handle follows instead of holding on to the one it gave before.
    Locator::Remove<Oven>();
    const Ref<SceneObject> third = Spawn(kitchen);
    EXPECT_EQ(handle()->Owner()->Parent(), third);
}

TEST_F(Services, AnAsynchronousReporterIsReadyAfterItsServices) {
    struct Reporter : AsyncServiceReporter {
        void InitializeAsyncServices() override { WaitForService<Dough>(dough); }
        std::shared_ptr<Dough> dough = std::make_shared<Dough>();
    };
    const auto make = [] {
        return SceneObject::Create("Reporter")->AddComponent<Reporter>([](Reporter& made) {
            made.uniqueInstance = true;
        });
    };
    const Ref<Reporter> reporter = make(), second = make();
    int calls = 0;
    reporter->WaitForInitialization({Unowned, [&] { ++calls; }});
    Frames();
    // The second reporter has been removed as a duplicate; the first lives on but waits for its
    // own Dough.
    EXPECT_FALSE(second || reporter->IsServiceReady());
    reporter->dough->ReportServiceReady();
    EXPECT_EQ(calls, 1);
}

TEST_F(Services, TheStubTweakPanelGivesWayInDebugMode) {
    BuildEnvironment::Instance()->SetForceDebugMode(true);
    const Ref<SceneObject> stub = Spawn("{StubTweakPanel: {}}");
    Frames();
    EXPECT_FALSE(stub || Locator::HasService<ITweakPanelService>());
}

}
}
