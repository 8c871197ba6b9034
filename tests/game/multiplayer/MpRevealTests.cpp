/*
 * Steps through the cake reveal by dispatching its phases on the shared RevealContext and letting
 * game time pass. The fixture starts a session, loads the reveal scenes and writes the end of each
 * phase into heard, which the tests read to see what has finished and in what order. A baker's
 * turn needs the cake first, then the player, then the start of the reveal. The window is opened
 * separately and follows the same context.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Text.h"
#include "framework/ui/windows/Window.h"
#include "game/boot/SplashScreen.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/multiplayer/judging/reactions/Reactions.h"
#include "game/multiplayer/judging/reveal/MpRevealWindow.h"
#include "game/ui/windows/WindowService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"
#include "tests/support/Guest.h"

namespace Corvane::Project {

// Also an Object, so that it can be named as the owner of its own subscriptions.
class MpReveal : public GameTest, public Object {
public:
    MpReveal() {
        launch.withoutMenus = true;
        Boot();
        context = Svc::Reveal()->Context();
        if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
        Svc::GameController()->StartSession(Assets::Load<MiniGameSequenceConfig>("Mariachi"), false, false);
        LoadScene("MpReveal");
        LoadScene("RevealSet");
        Frames(2);
        context->IntroEnded.Subscribe({this, [this] { heard.push_back("intro"); }});
        context->RevealEnded.Subscribe({this, [this] { heard.push_back("reveal"); }});
        context->OutroEnded.Subscribe({this, [this] { heard.push_back("outro"); }});
        for (const char* name : {"Ann", "Bob", "Cleo"}) {
            guests.push_back(std::make_shared<Guest>(name));
            // The session must have started by now, as the sequence comes from it. The guests
            // share one sequence, so the name, not the cake, tells their turns apart.
            guests.back()->sequence = Svc::GameController()->CurrentMiniGameSequence();
        }
    }

    Ref<MpRevealWindow> OpenScreen() {
        Svc::Window()->Open(WindowID::MpReveal(), Held<RevealContext>(context));
        Seconds(1);
        return WindowID::MpReveal()->GetWindow()->GetComponent<MpRevealWindow>();
    }

    Ref<RevealContext> context;
    std::vector<std::shared_ptr<Guest>> guests;
    std::vector<std::string> heard;
    Finger finger{application};
};

TEST_F(MpReveal, ShowsEachBakersCakeInTurnUnderTheirNameAndEndsWithTheOutro) {
    context->DispatchInstantiateResultPreview(Svc::GameController()->LastPlayedSequenceConfig);
    context->DispatchIntroStarted();
    Seconds(4);
    ASSERT_EQ(heard, std::vector<std::string>{"intro"});
    const Ref<MpRevealWindow> screen = OpenScreen();

    for (const auto& guest : guests) {
        context->DispatchInstantiateCake(guest->sequence);
        context->DispatchSetupPlayer(guest.get());
        context->DispatchRevealStarted();
        // Three seconds in, the name and cake are read while the turn is running. Four more let it
        // end, so a baker gets seven seconds.
        Seconds(3);
        EXPECT_EQ(screen->CurrentlyVisiblePlayer(), Ref<IPlayer>(guest.get()));
        EXPECT_EQ(screen->Owner()->FindDescendant("Name")->GetComponent<Text>()->GetText(), guest->name);
        // No cake is destroyed by hand between turns, so a count of one also shows that the
        // previous baker's cake has gone.
        EXPECT_EQ(Scenes::FindComponents<BuiltCake>().size(), 1u);
        Seconds(4);
    }
    EXPECT_EQ(std::ranges::count(heard, "reveal"), 3);

    Svc::Window()->Close(WindowID::MpReveal());
    context->DispatchOutroStarted();
    Seconds(3);
    EXPECT_EQ(heard.back(), "outro");
    context->DispatchDestroyCake();
    Frames(2);
    EXPECT_TRUE(Scenes::FindComponents<BuiltCake>().empty());
}

TEST_F(MpReveal, ReactionsCountHalfASecondApartAndOnlyOnceACakeIsOnShow) {
    const Ref<MpRevealWindow> screen = OpenScreen();
    const auto& buttons = screen->List()->Items();
    ASSERT_EQ(buttons.size(), 5u);
    const Ref<SceneObject> love = buttons.front()->Owner();

    finger.Tap(love);
    Frames(2);
    EXPECT_TRUE(screen->Sent()->Displays().empty()) << "nobody's cake is on show yet";

    context->DispatchInstantiateCake(guests[0]->sequence);
    context->DispatchSetupPlayer(guests[0].get());
    for (int tap = 0; tap < 4; ++tap) {
        finger.Tap(love);
        // Two fixed steps are taken off for the tap itself, so taps fall about 0.3 seconds apart:
        // at 0, 0.3, 0.6 and 0.9. With half a second required between them, those at 0 and 0.6
        // count, which makes two.
        Seconds(0.3f - 2 * Time::FixedDelta());
    }
    EXPECT_EQ(screen->Sent()->Displays().size(), 2u);
    Seconds(3);
    EXPECT_TRUE(screen->Sent()->Displays().empty()) << "each flies away by itself";

    // Sends one more so that a reaction is still in flight when the window closes. Closing must
    // clear it along with the buttons.
    finger.Tap(love);
    Frames(2);
    Svc::Window()->Close(WindowID::MpReveal());
    Seconds(1);
    EXPECT_TRUE(screen->Sent()->Displays().empty());
    EXPECT_TRUE(screen->List()->Items().empty());
}

}
