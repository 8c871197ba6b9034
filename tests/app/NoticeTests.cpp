/*
 * Checks what the game shows the player when a save fails, an update is required, a link needs
 * confirming or work is going on. Each test boots the game, provokes the situation and then looks
 * at the open windows or at the answers its callbacks received. Where a button is tapped, the
 * splash screen is hidden first.
 */
#include "app/device/ActivityIndicatorService.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/DeepLinkConfirmation.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/windows/WindowService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

struct Notices : GameTest {
    void BootAndUncover() {
        Boot();
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
    }

    // The generic message popup has to be open within the first second. The second wait gives the
    // tap time to take effect before the caller checks anything.
    void TapFirstButtonOfMessage() {
        Seconds(1);
        Finger(application)
            .Tap(WindowID::GenericMessagePopup()->GetWindow()->GetComponentInChildren<PrettyButton>()->Owner());
        Seconds(1);
    }
};

TEST_F(Notices, AFailedSaveIsShown) {
    Boot();
    // Each file operation fails while this object lives, so it stays in scope until the background
    // write has been seen to fail.
    const FileFaultInjector faults([](FileOperation, const auto&) { return std::errc::no_space_on_device; });
    Svc::User()->Save();
    // The file is written in the background, and on a fixed clock the failure is known a set number of turns later.
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::MessageBox()));
    Frames(TurnsToWriteOnAFixedClock + 1);
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::MessageBox()));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Notices, AnOutdatedGameLeadsToTheStoreAndStaysBlocked) {
    // The settings have to be in place before the boot. The version makes the game count as
    // outdated, and the platform decides which store address is opened.
    launch.settings.platform = PlatformKind::Android;
    launch.settings.version = "0.0";
    BootAndUncover();
    std::vector<std::string> opened;
    Platform::AddressOpened().Subscribe({Unowned, [&](const std::string& address) { opened.push_back(address); }});
    TapFirstButtonOfMessage();
    EXPECT_THAT(opened, ElementsAre("https://cremio.example/store/android"));
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::GenericMessagePopup()));
}

TEST_F(Notices, TwoLinksInARowAskOnceAndAnswerTheSecond) {
    BootAndUncover();
    std::vector<std::string> answers;
    DeepLinkConfirmation confirmation;
    for (const char* link : {"first", "second"}) {
        // The link is captured by value because the loop variable changes, while the answers are
        // shared by reference. A single tap must yield "second true" alone, so the first callback
        // is never answered.
        confirmation.Ask({Unowned, [&answers, link](bool isConfirmed) {
                              answers.push_back(fmt::format("{} {}", link, isConfirmed));
                          }});
    }
    TapFirstButtonOfMessage();
    EXPECT_THAT(answers, ElementsAre("second true"));
}

TEST_F(Notices, TheActivityIndicatorShowsUntilItsLastHolderLetsGo) {
    Boot();
    ActivityIndicatorHelper joining("joining"), voting("voting");
    joining.Retain();
    joining.Retain();
    voting.Retain();
    // One of two retains is given back here, yet the release of the other helper closes the
    // window. A helper is thus one holder, however often it has retained.
    joining.Release();
    EXPECT_TRUE(Svc::Window()->IsOpen(WindowID::ActivityIndicator()));
    voting.Release();
    EXPECT_FALSE(Svc::Window()->IsOpen(WindowID::ActivityIndicator()));
}

}
}
