/*
 * Drives the generic message popup in a booted game and checks how a message ends: by a button, by
 * the back key, or by cancelling the wait. A config yields a message context, the context opens
 * the popup, and the simulated player then acts on it. The helpers look the popup up through the
 * window service, so a message has to be shown before its parts are searched. The answer comes
 * back through the wait object, or through the context where nothing waits.
 */
#include "game/flow/CleanUpUtilities.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/text/StyledText.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Player.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

struct Messages : GameTest {
    Messages() : GameTest(Player::FrameTime) {
        launch.withoutMenus = true;
        Boot();
        Routine::Start(CleanUpUtilities::UnloadSplashScreenEnumerator());
    }

    static Ref<SceneObject> Part(std::string_view name) {
        return WindowID::GenericMessagePopup()->GetWindow()->Owner()->FindDescendant(name);
    }
    static bool IsOpen() { return Svc::Window()->IsOpen(WindowID::GenericMessagePopup()); }

    // The token defaults to an empty one, so a wait can be cancelled only by a test that passes a
    // token of its own. The pause after opening gives the popup time to appear before a button is
    // looked for.
    std::shared_ptr<WaitForGenericMessageResponse> Show(const std::shared_ptr<GenericMessageContext>& message,
                                                        CancellationToken token = {}) {
        const auto response = message->WaitForResponse(true, token);
        player.Wait(1);
        return response;
    }
    void Press(int button) {
        // Buttons are picked by their order among the children, counted from 0, so 1 is the
        // second; for ExitGame that is No.
        player.Tap(Part("Buttons")->GetComponentsInChildren<PrettyButton>().at(button));
        player.Wait(1);
    }
    void PressBack() {
        player.PressKey(Key::Escape);
        player.Wait(1);
    }

    Player player{application};
};

TEST_F(Messages, AQuestionIsAnsweredByAButtonOrDismissedWithNone) {
    auto response = Show(GenericMessageConfig::ExitGame()->GetMessageContext());
    EXPECT_TRUE(response->KeepWaiting());
    Press(1);
    EXPECT_FALSE(response->KeepWaiting());
    EXPECT_EQ(response->SelectedMessageButtonConfig(), GenericMessageButtonConfig::No());

    response = Show(GenericMessageConfig::ExitGame()->GetMessageContext());
    // Exactly two buttons on the second showing means those of the first have not piled up.
    EXPECT_EQ(Part("Buttons")->GetComponentsInChildren<PrettyButton>().size(), 2);
    PressBack();
    EXPECT_FALSE(response->KeepWaiting());
    // A dismissal ends the wait just as a button does, and the empty choice is what tells the two
    // apart.
    EXPECT_FALSE(response->SelectedMessageButtonConfig());
    // The awaited press has no callback of its own either, and says so; the back key presses no button.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Clicked button doesn't have a callback!")));
}

TEST_F(Messages, AButtonWithoutACallbackWarnsWhenNobodyAwaitsTheAnswer) {
    const auto message = GenericMessageConfig::ExitGame()->GetMessageContext();
    // Opening the window directly skips WaitForResponse, so the answer can be read only from the
    // context.
    Svc::Window()->Open(WindowID::GenericMessagePopup(), message);
    player.Wait(30);
    Press(1);
    EXPECT_EQ(message->PressedButtonConfig(), GenericMessageButtonConfig::No());
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Clicked button doesn't have a callback!")));
}

TEST_F(Messages, OneThatCannotBeClosedStays) {
    Show(GenericMessageConfig::ForcedApplicationUpdate()->GetMessageContext());
    PressBack();
    EXPECT_TRUE(IsOpen());
}

TEST_F(Messages, CancellingTheWaitClosesTheMessage) {
    CancellationSource source;
    const auto response = Show(GenericMessageConfig::MpGenericFailure()->GetMessageContext(), source.Token());
    PressBack();
    EXPECT_TRUE(IsOpen()) << "it has no close button";
    // The back key has just failed to close this message, so the closing below can come only from
    // the token, which must end both the window and the wait.
    source.Cancel();
    player.Wait(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(response->KeepWaiting());
}

}
}
