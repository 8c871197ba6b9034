#pragma once

#include "game/distractions/DistractionConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {

/// By its name, with or without "Sequence_". The name of a mini-game config gives a challenge of that one step. Throws
/// if there is neither.
Ref<MiniGameSequenceConfig> FindChallenge(const std::string& name);
/// By its name. Throws if there is none.
Ref<DistractionConfig> FindDistraction(const std::string& name);
/// The names of the challenges that a player can choose, in the order of the menus, without "Sequence_".
std::vector<std::string> PlayableChallenges();

/// Plays the steps of a challenge without the menus around them, in a game that was booted with
/// `Initializer::SetIsLoadingEditorMiniGame(true)`.
class StepRunner : public Object {
public:
    explicit StepRunner(Player& player) : player(player) {}

    /// Starts a session with goals, which stands at its first step.
    void Begin(Ref<MiniGameSequenceConfig> challenge);
    /// Moves on as if the player had done nothing in the current step.
    void Skip();
    /// Loads the current step's scene.
    Ref<MiniGameBase> Load();
    /// Loads it if need be, starts it and runs until it is playing.
    Ref<MiniGameBase> Start();
    /// After play is over: runs until the result is stored, unloads the scene and moves on.
    void Leave();
    /// The whole of the current step, by its bot.
    void Play();

    Bots bots;
    /// Played on the next step that starts, as the developer tools force one.
    Ref<DistractionConfig> distraction;

private:
    void Run(Steps steps);
    void OnReady();
    void OnFinished(bool fromTimerElapsed);

    Player& player;
};

}
