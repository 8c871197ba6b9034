/*
 * Plays the background music that is set for the current state. It subscribes to the state machine
 * once that is available, and looks for new music on each change of state.
 */
#include "game/flow/StateMusic.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/flow/GameStateMachine.h"
#include "presentation/audio/AudioService.h"

namespace Corvane::Project {

void StateMusic::Reflect(TypeBuilder<StateMusic>& type) {
    type.Base<Component>().Field("stateMusics", &StateMusic::stateMusics);
}

void StateMusic::OnCreate() {
    Svc::GameStateMachine.WaitForInstanceReady({this, &StateMusic::Follow});
}

void StateMusic::Follow(Ref<GameStateMachine> machine) {
    const auto onStateChanged = [this](Ref<GameState>, Ref<GameState> entered) { PlayMusicOf(entered->StateType()); };
    machine->OnStateChangedEvent.Subscribe({this, onStateChanged});
    // It may have left its first state before it could be found.
    PlayMusicOf(machine->CurrentState()->StateType());
}

void StateMusic::PlayMusicOf(GameStates state) {
    const Ref<AudioService> audio = GetComponent<AudioService>();
    const auto entry = stateMusics.find(state);
    // An entry whose key is empty is treated like a missing one, and without an audio service on
    // this object nothing changes.
    if (audio && entry != stateMusics.end() && entry->second.audioPlayableKey) audio->SetBackgroundMusic(entry->second);
}

}
