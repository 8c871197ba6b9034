#pragma once

#include "engine/scene/Component.h"
#include "game/flow/GameStates.h"
#include "presentation/audio/AudioPlayable.h"

#include <map>

namespace Corvane::Project {

class GameStateMachine;

/// The music of each top-level state, beside the audio service, which it follows the state machine to play.
class StateMusic : public Component {
public:
    static void Reflect(TypeBuilder<StateMusic>& type);

    /// Changes to the state's music; a state without any keeps what is playing.
    void PlayMusicOf(GameStates state);

private:
    void OnCreate() override;
    void Follow(Ref<GameStateMachine> machine);

    std::map<GameStates, AudioPlayable> stateMusics;
};

}
