#pragma once

#include "engine/core/Ref.h"

/// Game time stands still while anything holds a request. Input handlers ask `IsPaused` before they act.
namespace Corvane::Project::MiniGamePauseController {

/// Each request needs a revocation of its own.
void MakePauseRequest(Ref<Object> requester);
void RevokePauseRequest(const Ref<Object>& revoker);
void ClearPauseRequests();
bool IsPaused();

}
