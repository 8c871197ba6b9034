/*
 * Ties a distraction to the mini-game it disturbs. Initialize checks and binds the config and the
 * mini-game, then listens for its start and end; the start shows the configured prompt and gesture
 * before the derived class is told, and either kind of end drops the subscriptions first.
 * DistractionKinds looks up a kind by the type of its config.
 */
#include "game/distractions/Distraction.h"

#include "engine/core/Log.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/feedback/HandGesture.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Project {

void ThrowWrongDistractionConfig(const std::type_info& expected, const DistractionConfig& given) {
    throw ArgumentError("Expected a config of type {} but got {} instead", ShortTypeName(expected),
                        ShortTypeName(typeid(given)));
}

void ThrowWrongDistractionMiniGame(const std::type_info& expected, const IMiniGame& given) {
    throw ArgumentError("Expected a minigame of type {} but got {} instead", ShortTypeName(expected),
                        ShortTypeName(typeid(given)));
}

void DistractionCore::Initialize(Ref<DistractionConfig> config, Ref<IMiniGame> miniGame) {
    if (!config) throw ArgumentError("Value cannot be null: config");
    BindConfig(config);
    if (!miniGame) throw ArgumentError("Value cannot be null: miniGame");
    BindMiniGame(miniGame);
    // Set only after both binds have returned, so an exception before this leaves both fields
    // unchanged.
    baseConfig = std::move(config);
    watched = std::move(miniGame);

    // A mini-game already under way will not announce its start again, so the handler is called
    // directly. In that case OnMiniGameStarted runs before CallOnInitialize.
    if (watched->HasStarted()) {
        MiniGameStarted();
    } else {
        started = watched->Started += {this, &DistractionCore::MiniGameStarted};
    }
    finished = watched->Finished += {this, &DistractionCore::MiniGameFinished};
    stopped = watched->Stopped += {this, &DistractionCore::MiniGameStopped};
    CallOnInitialize();
}

void DistractionCore::MiniGameStarted() {
    ShowStartUI();
    OnMiniGameStarted();
}

void DistractionCore::MiniGameFinished(bool fromTimerElapsed) {
    // Letting go first means that a stop following the finish is not reported as a second end.
    LetGo();
    OnMiniGameFinished(fromTimerElapsed);
}

void DistractionCore::MiniGameStopped() {
    LetGo();
    OnMiniGameStopped();
}

void DistractionCore::LetGo() {
    started.Reset();
    finished.Reset();
    stopped.Reset();
}

void DistractionCore::ShowStartUI() {
    const Ref<MiniGameBase> typed = watched.As<MiniGameBase>();
    if (!typed) return Log::Error("MiniGame is not of type MiniGameBase");
    const std::string& prompt = baseConfig->UIPromptText();
    // An empty prompt also passes all_of, so empty and blank texts show nothing. The unsigned char
    // matters, as isspace is undefined for negative values.
    if (!std::ranges::all_of(prompt, [](unsigned char c) { return std::isspace(c); })) CreatePrompt(typed);
    if (baseConfig->GestureConfig()) CreateGesture(typed);
}

void DistractionCore::CreatePrompt(Ref<MiniGameBase> typedMiniGame) {
    auto prompt = std::make_shared<GamePrompt>(GamePromptConfig::Green(), baseConfig->UIPromptText(), nullptr, true);
    prompt->SetUnlimitedDuration();
    typedMiniGame->DispatchOnShowPromptEvent(prompt);
}

void DistractionCore::CreateGesture(Ref<MiniGameBase> typedMiniGame) {
    auto gesture = std::make_shared<HandGesture>(baseConfig->GestureConfig(), nullptr);
    gesture->SetUnlimitedDuration();
    typedMiniGame->DispatchOnShowGestureEvent(gesture);
}

const DistractionKind* DistractionKinds::Find(const DistractionConfig& config) {
    // Looks up the object's actual class, and only an exact match counts: a config derived from a
    // registered one is not found.
    const auto found = kinds->find(std::type_index(typeid(config)));
    return found == kinds->end() ? nullptr : &found->second;
}

}
