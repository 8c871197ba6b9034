/*
 * Checks the services around the game: links, language, change of profile, analytics, the overlay,
 * background time, render scale and scene loading. Where a service asks for something through
 * ServiceLocator, a test registers its own object after Boot(), in place of what was there.
 * Results are read from the services themselves and from the recorded events, issues and log
 * lines.
 */
#include "app/IGameFlow.h"
#include "app/device/DynamicDPI.h"
#include "app/device/TimeInBackgroundCounter.h"
#include "app/language/LanguageSwitchingService.h"
#include "app/links/DeepLinkService.h"
#include "app/reports/AnalyticsEvents.h"
#include "app/reports/AnalyticsSources.h"
#include "app/scenes/SceneService.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/text/Localization.h"
#include "framework/core/json/JsonText.h"
#include "tests/support/BundleTest.h"
#include "tests/support/GameTest.h"
#include "tests/support/Reports.h"

namespace Corvane::Project {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// Takes the state machine's place, and answers its questions when told to.
struct RecordingFlow : Object, IGameFlow {
    // The earlier registration is removed first, so that lookups of IGameFlow find this object.
    RecordingFlow() {
        ServiceLocator::Remove<IGameFlow>();
        ServiceLocator::RegisterInstance<IGameFlow>(this);
    }

    void EnterUserChange() override { entered.push_back("user change"); }
    void EnterDeepLink() override { entered.push_back("link"); }
    // Only keeps the callback, so the question stays open until the test calls `answer`.
    void ConfirmExitForDeepLink(Action<bool> confirmationCallback) override { answer = confirmationCallback; }

    std::vector<std::string> entered;
    Action<bool> answer;
};

using AppServices = GameTest;

TEST_F(AppServices, LinksAreParsedByPathAndQueryAlone) {
    // No code means an invalid link, while "" is a valid link with an empty room. Scheme and host
    // do not matter, nor do a doubled or trailing slash, but the case of the path does. "%41+b"
    // decodes to "A b", and the incomplete "%4" stays as it is.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://any.host/play/joinRoom?room=ABCDE", "ABCDE"},
        {"cremio://x//play/joinRoom/?a=1&room=%41+b#c", "A b"},
        {"https://x/play/joinRoom?room=", ""},
        {"https://x/play/joinRoom?room=%4", "%4"},
        {"https://x/play/joinRoom", {}},
        {"https://x/play/joinRoom/extra?room=X", {}},
        {"https://x/Play/joinRoom?room=X", {}},
        {"https://x/play/other?room=X", {}},
        {"play/joinRoom?room=X", {}},
        {"https://play", {}},
        {"", {}}};
    for (const auto& [address, code] : cases) {
        const DeepLink link(address, "play");
        EXPECT_EQ(link.IsValid() ? std::optional(link.Data()) : std::nullopt, code) << address;
    }
    // Drops what the table may have logged, so that the check below sees only its own link's
    // warning.
    TakeWarnings();
    // The data is decoded but the warning quotes the link still encoded, so a line break inside a
    // link cannot begin a line of its own in the log.
    EXPECT_EQ(DeepLink("a://b/play/joinRoom?room=X%0Aforged%1B", "play").Data(), "X\nforged\x1B");
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::EndsWith("X%0Aforged%1B")));
}

TEST_F(AppServices, ALiveLinkIsFollowedOnlyIfTheCurrentStateAgrees) {
    Boot();
    RecordingFlow flow;
    Platform::SetLaunchAddress("https://cremio.example/play/joinRoom?room=FIRST");
    // The launch link is entered at once, without a question to the flow.
    EXPECT_TRUE(Svc::DeepLink()->InitializeAndGotoLaunchLinkIfAny());
    EXPECT_EQ(Svc::DeepLink()->CurrentDeepLink()->Data(), "FIRST");

    for (const bool agrees : {false, true}) {
        Platform::LinkReceived()("https://cremio.example/play/joinRoom?room=LATER");
        flow.answer(agrees);
        // After a refusal no link is current, not even FIRST.
        EXPECT_EQ(Svc::DeepLink()->CurrentDeepLink().has_value(), agrees);
    }
    // One entry is for the launch link and one for the accepted link; the refused one adds none.
    EXPECT_THAT(flow.entered, ElementsAre("link", "link"));
}

TEST_F(AppServices, AChosenLanguageOutranksTheDesktopsUntilItIsCleared) {
    launch.settings.locale = "pt_BR.UTF-8";
    Boot();
    EXPECT_EQ(Localization::Language(), "pt-BR");
    Svc::LanguageSwitching()->SwitchLanguage(LanguageSwitchingService::GetLanguageConfigFromCode("fr-FR"), false);
    // The second boot still has the Brazilian locale, so French can only come from the stored
    // choice.
    Boot();
    EXPECT_EQ(Localization::Language(), "fr-FR");
    Svc::User()->ClearLanguageOverride();
    // Clearing takes effect without another boot.
    EXPECT_EQ(Localization::Language(), "pt-BR");

    launch.settings.locale = "tlh_QO";
    Boot();
    EXPECT_EQ(Localization::Language(), "en");
    EXPECT_THAT(ReportedIssues(), ElementsAre("Unknown language"));
    EXPECT_EQ(LanguageConfigs::Values()->Count(), 33);
}

TEST_F(AppServices, AnotherProfileGetsAnotherUserAndTheSameOneChangesNothing) {
    Boot();
    RecordingFlow flow;
    const Ref<User> first = CurrentUser();
    // Asking again with an unchanged profile must keep the very same user. The answer comes in a
    // later frame, hence the frames before the check.
    VistaraHelper::Instance().UpdateAuthentication();
    Frames(2);
    EXPECT_EQ(CurrentUser(), first);

    ASSERT_TRUE(WriteFileSafely(launch.ConfigFolder() / "Profile.json", R"({"id": "bob", "secret": "s"})"));
    // An empty state removes the user at once. The event sent before the next frames falls into
    // that gap and is not recorded; afterwards the rewritten profile is read and "bob" takes over.
    VistaraHelper::Instance().SetUserStateInfo({});
    EXPECT_FALSE(CurrentUser());
    AnalyticsEvents::Mission::Started::Send();
    Frames(2);
    EXPECT_EQ(CurrentUser()->GamerProfileId(), "bob");
    EXPECT_THAT(flow.entered, ElementsAre("user change"));

    AnalyticsEvents::Mission::Completed::Send();
    ASSERT_THAT(RecordedEventNames(), ElementsAre("missionCompleted")) << "events without a user are dropped";
    EXPECT_EQ(RecordedEvents()[0].Find("user")->AsString(), "bob");
}

TEST_F(AppServices, EventsCarryTheRoomOnlyWhileConnected) {
    struct Network : Object, INetworkAnalyticsDataProvider {
        // Distinct values show where each one ends up: 4 as playerCount, "eu" as the region, 1 and
        // 2 as data received and sent. The 10 and 20 appear in none of the parameters checked
        // below.
        NetworkFacts NetworkAnalyticsFacts() const override { return {true, 4, "eu", {10, 20}, {1, 2}}; }
    } network;
    Boot();
    AnalyticsEvents::MiniGame::Completed::Send();
    AnalyticsEvents::MpReconnect::Start::Send({3, "us", "Tower"});
    ServiceLocator::Remove<INetworkAnalyticsDataProvider>();
    ServiceLocator::RegisterInstance<INetworkAnalyticsDataProvider>(&network);
    AnalyticsEvents::MiniGame::Completed::Send();
    Seconds(1.9f);
    AnalyticsEvents::MpReconnect::Stop::Send({3, "us", "Tower"});

    const auto parameters = [](int index) {
        JsonValue all = *RecordedEvents().at(index).Find("parameters");
        // The session id is taken out so that the rest can be compared as exact text.
        all.Remove("playSessionID");
        return PrintJson(all);
    };
    EXPECT_EQ(parameters(0), R"({"isMultiplayer":false,"miniGameName":"","missionName":"","playerCount":1})");
    EXPECT_EQ(
        parameters(2),
        R"({"dataReceived":1,"dataSent":2,"isMultiplayer":true,"miniGameName":"","missionName":"","playerCount":4,"skeinRegion":"eu"})");
    // The 1.9 seconds between Start and Stop are cut to 1. The region is the provider's "eu",
    // although the event was sent with "us".
    EXPECT_EQ(parameters(3), R"({"missionName":"Tower","playerCount":3,"reconnectTime":1,"skeinRegion":"eu"})");
}

TEST_F(AppServices, TheOverlayGivesBackTheTimeScaleItFound) {
    // The helper must exist first, because NotifyOverlayVisible does nothing without a receiver.
    VistaraHelper::Instance();
    Time::SetScale(0.5f);
    // The overlay is shown twice in a row on purpose. The second notice finds a scale of 0, and if
    // that were remembered, hiding would give back 0 instead of 0.5.
    for (const bool isVisible : {true, true, false}) {
        Services::VistaraSdk::Instance().NotifyOverlayVisible(isVisible);
        EXPECT_EQ(Time::Scale(), isVisible ? 0 : 0.5f);
    }
}

TEST_F(AppServices, AResumeWithoutAPauseAddsNoBackgroundTime) {
    TimeInBackgroundCounter counter;
    // The pause comes before Start(), so the counter sees only the resume.
    Application::SetPaused(true);
    counter.Start();
    Application::SetPaused(false);
    EXPECT_EQ(counter.TotalSeconds(), 0);
    Application::SetPaused(true);
    application->RunFrame(7);
    Application::SetPaused(false);
    EXPECT_NEAR(counter.TotalSeconds(), 7, 0.01);
}

TEST_F(AppServices, TheResolutionFollowsTheFrameRate) {
    const auto dpi = Spawn("DynamicDPI: {}")->GetComponent<DynamicDPI>();
    const auto scaleAfter = [&](float seconds, float frameRate) {
        // Runs frames of equal length: 2.2 seconds at 25 frames per second are 55 frames of 0.04
        // seconds.
        for (int frame = 0; frame < seconds * frameRate; ++frame) application->RunFrame(1 / frameRate);
        return Graphics::Settings().renderScale;
    };
    EXPECT_EQ(scaleAfter(10, 2), 1) << "hitches do not count";
    EXPECT_EQ(scaleAfter(2.2f, 25), 0.9f);
    // A rate of 45 neither lowers the scale nor raises it again, whereas 25 lowers it and 55
    // brings it back to 1.
    EXPECT_EQ(scaleAfter(10, 45), 0.9f);
    EXPECT_EQ(scaleAfter(10, 25), 0.7f);
    dpi->TemporarilyFixScalingForSnapshots();
    // While the scale is fixed, even ten slow seconds leave it at 1. Restoring then brings back
    // 0.7 at once, without a frame in between.
    EXPECT_EQ(scaleAfter(10, 25), 1);
    dpi->RestoreScalingAfterSnapshots();
    EXPECT_EQ(Graphics::Settings().renderScale, 0.7f);
    EXPECT_EQ(scaleAfter(12, 55), 1);
}

using SceneLoading = BundleTest;

TEST_F(SceneLoading, ASceneWhoseBundleFailsLeavesTheActiveOne) {
    const Ref<Scene> home = Scenes::Create("Home");
    const auto scenes = SceneObject::Create("Scenes")->AddComponent<SceneService>();
    // The failing load comes first, so the second pass also shows that a failure does not stand in
    // the way of another try.
    for (const bool isMissing : {true, false}) {
        SetBundleMissing("jam", isMissing);
        const Routine load = Routine::Start(scenes->LoadScene(Cellar()));
        // The routine has to end in both passes; a failed load must not hang.
        ASSERT_TRUE(RunUntil([&] { return load.Ended(); }));
        EXPECT_EQ(Scenes::Active(), isMissing ? home : Cellar().Scene());
        EXPECT_EQ(scenes->ScenesLoaded().size(), isMissing ? 0u : 1u);
    }
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Could not load asset bundle jam")));
}

}
}
