#pragma once

#include "engine/core/Log.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Framework {

/// Follows a request that has been sent: anything with `IsDone()`, `DownloadProgress()`, `UploadProgress()` and an
/// `Error()` text that is empty on success. `updateCallback` gets the progress, 0..1, once a frame.
template <class Request, class Handle = std::shared_ptr<Request>>
Steps WebRequestRoutine(std::shared_ptr<Request> request, std::type_identity_t<Action<Handle, float>> updateCallback,
                        std::type_identity_t<Action<Handle>> succesCallBack,
                        std::type_identity_t<Action<Handle>> errorCallback) {
    while (true) {
        const bool isDone = request->IsDone();
        updateCallback(request, std::max(request->DownloadProgress(), request->UploadProgress()));
        if (isDone) break;
        co_yield NextFrame;
    }
    if (request->Error().empty()) {
        succesCallBack(request);
    } else {
        errorCallback(request);
        Log::Info(request->Error());
    }
}

}
