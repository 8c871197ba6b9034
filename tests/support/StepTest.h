#pragma once

#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowID.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/StepRunner.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

/// A test of mini-games in the booted game, without the menus.
///
///     class Stacking : public StepTest {};
///     TEST_F(Stacking, ACarefulPlayerEarnsItsHat) {
///         const auto game = Start<StackingCakesMiniGame>("Mariachi", 1);
///         steps.bots.Play(player, game);    // or player.Tap(...) by hand
///         steps.Leave();
///         EXPECT_EQ(CurrentUser()->ChefHatCount(), 1);
///     }
class StepTest : public GameTest {
public:
    /// A longer frame plays the game as a busy machine does; the player still counts its time in its own frames.
    explicit StepTest(float frameTime = Player::FrameTime) : GameTest(frameTime) {
        launch.withoutMenus = true;
        UseOwnContentFolder();
        Boot();
    }

    /// Runs until that step of a challenge, or a mini-game config by itself, is playing. Earlier steps are left undone.
    template <class TMiniGame = MiniGameBase> Ref<TMiniGame> Start(const std::string& challenge, int stepIndex = 0) {
        steps.Begin(FindChallenge(challenge));
        for (int i = 0; i < stepIndex; ++i) steps.Skip();
        return CheckedCast<TMiniGame>(steps.Start());
    }

    static Ref<MiniGameSequence> Session() { return Svc::GameController()->CurrentMiniGameSequence(); }

    /// Shows a mini-game's window again with a context of another kind, then hides it, and gives the errors that this
    /// logged, with a last line of its own should the window have kept that context.
    template <class TWindow>
    std::vector<std::string> ShowWithAnotherContext(const Ref<WindowID>& id, Ref<Object> other) {
        const Ref<TWindow> window = id->GetWindow()->template GetComponent<TWindow>();
        if (!window) throw Error("{} is not open", id->Name());
        IOnWindowShow& shown = *window;
        IOnWindowHide& hidden = *window;
        hidden.OnWindowHide();
        shown.OnWindowShow(AnyObject(std::move(other)));
        std::vector<std::string> errors = TakeErrors();
        if (window->Context()) errors.push_back("the window kept the context");
        hidden.OnWindowHide();
        return errors;
    }

    Player player{application};
    StepRunner steps{player};
};

}
