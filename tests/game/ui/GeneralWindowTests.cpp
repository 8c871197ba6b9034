/*
 * Boots the game without menus and tests its popup windows by touch and back key: the generic
 * message, the message box and the language screen. A message config yields a context, which is
 * either opened through the window service or awaited through a response object. Tests then tap
 * buttons and compare the answer with the window's state. Since windows take time to show and
 * hide, the waits between steps decide which state an input meets.
 */
#include "app/language/LanguageSwitchingService.h"
#include "engine/platform/Input.h"
#include "engine/text/RichText.h"
#include "engine/ui/graphics/Text.h"
#include "game/boot/SplashScreen.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/language/LanguageButton.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/MessageBoxWindow.h"
#include "game/ui/windows/WindowService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

using Message = GenericMessageConfig;
using Answer = GenericMessageButtonConfig;

class GeneralWindows : public GameTest {
public:
    GeneralWindows() {
        // Must be set before Boot. A splash screen may or may not exist afterwards; if it does, it
        // is hidden and given a second to go, so that it does not get in the way of touches.
        launch.withoutMenus = true;
        Boot();
        if (const auto splash = SplashScreen::Instance()) splash->Hide();
        Seconds(1);
    }

    // Looks the window up afresh on every call, so it must be registered by the time a test asks
    // for it.
    static Ref<Window> Popup() { return WindowID::GenericMessagePopup()->GetWindow(); }
    static Ref<SceneObject> InPopup(std::string_view name) { return Popup()->Owner()->FindDescendant(name); }

    /// Each lets the window finish moving before and after.
    void Tap(const Ref<SceneObject>& object) {
        Seconds(0.5f);
        Finger(application).Tap(object);
        Seconds(0.5f);
    }
    // Counts buttons in the order the hierarchy yields them, and throws if the message has fewer.
    void TapButton(int index) { Tap(InPopup("Buttons")->GetComponentsInChildren<PrettyButton>().at(index)->Owner()); }
    // Sends the key at once and waits only afterwards, so a call right after opening meets a
    // window that is still showing.
    void PressBack() {
        Input::Send(KeyInput{Key::Escape, true});
        Input::Send(KeyInput{Key::Escape, false});
        Seconds(0.5f);
    }
};

TEST_F(GeneralWindows, AnAwaitedMessageEndsWithItsButtonAndASecondOneIsDropped) {
    // Both requests are made in the same frame for the same popup. The second is dropped: its wait
    // ends too, but with no answer selected.
    const auto first = Message::PauseQuit()->GetMessageContext()->WaitForResponse();
    const auto second = Message::ExitGame()->GetMessageContext()->WaitForResponse();
    TapButton(1);
    EXPECT_FALSE(first->KeepWaiting() || second->KeepWaiting());
    EXPECT_EQ(first->SelectedMessageButtonConfig(), Answer::PauseCancel());
    EXPECT_FALSE(second->SelectedMessageButtonConfig());
    EXPECT_EQ(Popup()->State(), WindowState::Hidden);
}

TEST_F(GeneralWindows, TheBackKeyClosesAMessageOnlyOnceItIsShown) {
    const auto closable = Message::PauseQuit()->GetMessageContext()->WaitForResponse();
    // The popup is still showing, so this press is ignored, and the wait inside the helper lets it
    // reach Shown. The second press closes it, which ends the wait without an answer.
    PressBack();
    EXPECT_EQ(Popup()->State(), WindowState::Shown);
    PressBack();
    EXPECT_FALSE(closable->KeepWaiting() || closable->SelectedMessageButtonConfig());
}

TEST_F(GeneralWindows, AMessageWithoutItsContextFailsOnlyOnce) {
    // No context is passed, so opening logs errors. Closing must not add another about
    // deregistering, and the popup has to remain usable for the message that follows.
    Svc::Window()->Open(WindowID::GenericMessagePopup());
    Seconds(1);
    Svc::Window()->Close(WindowID::GenericMessagePopup(), true);
    Seconds(1);
    const auto errors = TakeErrors();
    EXPECT_FALSE(errors.empty());
    EXPECT_THAT(errors, testing::Not(testing::Contains(testing::HasSubstr("deregister"))));
    const auto message = Message::PauseQuit()->GetMessageContext()->WaitForResponse();
    Seconds(1);
    PressBack();
    EXPECT_FALSE(message->KeepWaiting()) << "the back key still closes a later message";
}

TEST_F(GeneralWindows, AMessageAskedForAsTheLastOneHidesCanBeAnswered) {
    std::shared_ptr<WaitForGenericMessageResponse> next;
    const auto first = Message::MpCancelCountdown()->GetMessageContext();
    first->SetCallback(Answer::Ok(), {Unowned, [] {}});
    Svc::Window()->Open(WindowID::GenericMessagePopup(), first);
    Popup()->OnHiddenEvent.Subscribe({Unowned, [&] {
                                          // The handler runs again when the second message hides.
                                          // Without this check it would ask for another one, and
                                          // the popup would not end up Hidden.
                                          if (!next)
                                              next = Message::MpRejoinSession()->GetMessageContext()->WaitForResponse();
                                      }});
    TapButton(0);
    ASSERT_TRUE(next && next->KeepWaiting());
    TapButton(0);
    EXPECT_EQ(next->SelectedMessageButtonConfig(), Answer::Yes());
    EXPECT_EQ(Popup()->State(), WindowState::Hidden);
}

TEST_F(GeneralWindows, AMessageThatItsCallerLeavesOpenCanBeClosed) {
    // With false the caller takes on closing the window, yet the player can still dismiss it with
    // Close, and that ends the wait as well.
    const auto response = Message::MpUnableToCreateRoomCode()->GetMessageContext()->WaitForResponse(false);
    Tap(InPopup("Close"));
    EXPECT_FALSE(response->KeepWaiting());
    EXPECT_EQ(Popup()->State(), WindowState::Hidden);
}

TEST_F(GeneralWindows, APlayersNameInAMessageIsNoMarkup) {
    const auto context = Message::MpNewChallenge()->GetMessageContext();
    context->FormatMessageText("<size=900>Bo");
    Svc::Window()->Open(WindowID::GenericMessagePopup(), context);
    Frames();
    // A message with a player's name in it is shown by a separate text object, and the usual one
    // is switched off.
    EXPECT_FALSE(InPopup("Message")->ActiveSelf());
    const std::string shown = InPopup("MessageWithNames")->GetComponent<Text>()->GetText();
    EXPECT_THAT(shown, testing::StartsWith(RichText::Escape("<size=900>Bo")));
    // Guards the check above, which would also pass if Escape returned its input unchanged.
    EXPECT_THAT(shown, testing::Not(testing::StartsWith("<size=900>")));
}

TEST_F(GeneralWindows, RapidTapsAnswerAMessageOnceAndCannotReachItWhileItComesOrGoes) {
    int answers = 0;
    const auto open = [&] {
        const auto context = Message::PauseQuit()->GetMessageContext();
        context->SetCallback(Answer::PauseQuitConfirm(), {Unowned, [&] { ++answers; }});
        Svc::Window()->Open(WindowID::GenericMessagePopup(), context);
    };
    // A bare finger is used because the fixture's Tap waits half a second on both sides, which
    // would skip the showing and hiding states tested here.
    Finger finger(application);
    // Searches again for each tap, since the popup's buttons change with its message.
    const auto confirm = [&] { return InPopup("Buttons")->GetComponentsInChildren<PrettyButton>().at(0)->Owner(); };

    open();
    finger.Tap(confirm());
    EXPECT_EQ(answers, 0) << "A window that is still showing takes no touch";
    Seconds(0.5f);
    // The first tap answers and starts the hiding; the other two land on a window that is already
    // going and must not run the callback again.
    for (int tap = 0; tap < 3; ++tap) finger.Tap(confirm());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Popup()->State(), WindowState::Hiding);
    Seconds(0.5f);
    EXPECT_EQ(Popup()->State(), WindowState::Hidden);

    // Asked for again while it hides, it comes back with the new message's buttons only.
    open();
    Seconds(0.5f);
    finger.Tap(InPopup("Close"));
    ASSERT_EQ(Popup()->State(), WindowState::Hiding);
    open();
    Frames();
    // A second request one frame after the first must not add its buttons to those already there:
    // the message has two, so the count stays 2. The tap after it raises the answers from 1 to 2,
    // not 3.
    open();
    Seconds(0.5f);
    EXPECT_EQ(Popup()->State(), WindowState::Shown);
    EXPECT_EQ(InPopup("Buttons")->GetComponentsInChildren<PrettyButton>().size(), 2u);
    finger.Tap(confirm());
    Seconds(0.5f);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(Popup()->State(), WindowState::Hidden);
}

TEST_F(GeneralWindows, AMessageOverAMessageBoxIsInFrontAndBothCanBeAnswered) {
    int closed = 0;
    const Action<> onClose{Unowned, [&] { ++closed; }};
    const auto box =
        Svc::Window()->Open(WindowID::MessageBox(), std::make_shared<MessageBoxContext>("A", "B", onClose));
    Message::MpGenericFailure()->GetMessageContext()->WaitForResponse();
    // Later siblings are drawn over earlier ones. The popup must therefore be answered first, as
    // it lies over the box.
    EXPECT_GT(Popup()->Owner()->SiblingIndex(), box->Owner()->SiblingIndex());
    TapButton(0);
    Tap(box->Owner()->FindDescendant("Ok"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(box->State(), WindowState::Hidden);
}

TEST_F(GeneralWindows, TheLanguageScreenListsEachLanguageOnceAndSwitchesByTouch) {
    auto selectable = LanguageConfig::Values()->Items();
    // Works on a copy of the list, so the language config itself keeps its entries.
    std::erase_if(selectable, [](const auto& language) { return !language->Selectable(); });
    // Starts from a language other than the first one listed, so that the tap below makes a real
    // change and the first tick is off beforehand.
    Svc::LanguageSwitching()->SwitchLanguage(LanguageSwitchingService::GetLanguageConfigFromCode("fi"), true);
    const auto context = std::make_shared<LanguageWindowContext>();
    const Ref<Window> window = Svc::Window()->Open(WindowID::LanguageSelect(), context);
    // Closing and reopening at once would double the entries if the list were filled again without
    // being emptied.
    window->Close();
    window->Open();
    const auto buttons = window->GetComponentsInChildren<LanguageButton>();
    ASSERT_EQ(buttons.size(), selectable.size());

    const Ref<SceneObject> tick = buttons[0]->Owner()->FindDescendant("Tick");
    EXPECT_FALSE(tick->ActiveSelf());
    Tap(buttons[0]->Owner());
    EXPECT_EQ(Svc::LanguageSwitching()->CurrentLanguageConfig(), selectable[0]);
    // The tick was found before the tap, so this also shows that the existing button is updated in
    // place.
    EXPECT_TRUE(tick->ActiveSelf());

    Tap(window->Owner()->FindDescendant("Back"));
    // The context given to the first Open still serves the reopened window, and hears one click,
    // not one for each opening.
    EXPECT_EQ(context->BackClicked.DispatchCount(), 1);
}

}
}
