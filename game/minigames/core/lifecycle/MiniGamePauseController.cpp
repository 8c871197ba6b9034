/*
 * Keeps one shared list of requesters, pausing time when one is added and resuming it when a
 * revocation leaves the list empty.
 */
#include "game/minigames/core/lifecycle/MiniGamePauseController.h"

#include "engine/core/AppStatic.h"
#include "framework/core/time/TimeScaleController.h"

namespace Corvane::Project {

namespace {
AppStatic<std::vector<Ref<Object>>> pauseRequesters;
}

void MiniGamePauseController::MakePauseRequest(Ref<Object> requester) {
    pauseRequesters->push_back(std::move(requester));
    TimeControl::Pause();
}

// Erases the first match only: after two requests from one object, its first revocation leaves one
// entry and time stays paused.
void MiniGamePauseController::RevokePauseRequest(const Ref<Object>& revoker) {
    const auto request = std::ranges::find(*pauseRequesters, revoker);
    if (request != pauseRequesters->end()) pauseRequesters->erase(request);
    if (pauseRequesters->empty()) TimeControl::Resume();
}

void MiniGamePauseController::ClearPauseRequests() {
    pauseRequesters->clear();
    TimeControl::Reset();
}

bool MiniGamePauseController::IsPaused() {
    return !pauseRequesters->empty();
}

}
