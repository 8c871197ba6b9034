#pragma once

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

    Player player{application};
    StepRunner steps{player};
};

}
