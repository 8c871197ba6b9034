#include "game/minigames/core/lifecycle/MiniGamePauseController.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"

namespace Corvane::Project {

namespace {
AppStatic<std::vector<Ref<Object>>> pauseRequesters;
}

void MiniGamePauseController::MakePauseRequest(Ref<Object> requester) {
    pauseRequesters->push_back(std::move(requester));
    Time::SetScale(0);
}

void MiniGamePauseController::RevokePauseRequest(const Ref<Object>& revoker) {
    const auto request = std::ranges::find(*pauseRequesters, revoker);
    if (request != pauseRequesters->end()) pauseRequesters->erase(request);
    if (pauseRequesters->empty()) Time::SetScale(1);
}

void MiniGamePauseController::ClearPauseRequests() {
    pauseRequesters->clear();
    Time::SetScale(1);
}

bool MiniGamePauseController::IsPaused() {
    return !pauseRequesters->empty();
}

}
