#pragma once

#include "game/flow/GameStates.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Framework {
class WindowID;
}

namespace Corvane::Project {

/// Finds its way through the dialogues and menus of the booted game, and hands each mini-game to its bot. It throws
/// when it gets stuck.
class Road : public Object {
public:
    /// Takes over the player's `afterFrame`, to note and photograph each state.
    explicit Road(Player& player);

    static GameStates State();
    /// The control that a field of one of an open window's components names, such as "playButton". Empty while the
    /// window is not shown.
    static Ref<SceneObject> Control(const Ref<WindowID>& window, std::string_view field);
    /// In the world map or the choice of cakes, the control that heads for the challenge. Empty elsewhere.
    static Ref<SceneObject> WayTo(const Ref<MiniGameSequenceConfig>& challenge);

    /// Heads for the challenge and through it, until `arrived`. A cake that the tutorial insists on is quit.
    void Walk(const Ref<MiniGameSequenceConfig>& challenge, FunctionRef<bool()> arrived);
    /// Until its post-session window is free to use.
    void Bake(const Ref<MiniGameSequenceConfig>& challenge);
    /// From anywhere, quitting whatever is being baked.
    void ReturnToMainMenu();

    /// Taps through any dialogue, then waits for the control and taps it.
    void Click(const Ref<WindowID>& window, std::string_view field);
    /// Taps a button of the message that is coming up, counted in its config's order.
    void AnswerMessage(int button);
    void AwaitState(GameStates state);
    /// Taps on through a dialogue that is playing; false when none is.
    bool FollowDialogue();

    /// In the order they were entered, and played.
    std::vector<std::string> states, miniGames;
    Bots bots;

private:
    void OnFrame();
    void Repeat(FunctionRef<void()> step, FunctionRef<bool()> arrived);
    void TakeStepBack();
    void TakeNextStep(const Ref<MiniGameSequenceConfig>& challenge);
    void PlayOrQuit(const Ref<MiniGameSequenceConfig>& challenge);
    void TapIfReachable(const Ref<SceneObject>& control);

    Player& player;
    float enteredAt = 0;
    bool isPhotographed = false;
};

/// Of the session's stored results, less the ids that are random in every run.
std::string HashOfResults(const MiniGameSequence& sequence);

}
