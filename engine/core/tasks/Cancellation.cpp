/*
 * Tokens and their source share one state, a flag and a callback list; cancelling sets the flag
 * and empties the list.
 */
#include "engine/core/tasks/Cancellation.h"

#include "engine/core/Log.h"
#include "engine/core/tasks/TaskState.h"

namespace Corvane::Engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw CancelledError();
}

void CancellationToken::Register(Action<> callback) const {
    if (!state) return;
    if (state->isCancelled) return callback();
    // Clears out entries that test false, so they do not pile up on a long-lived token.
    std::erase_if(state->callbacks, [](const Action<>& other) { return !other; });
    state->callbacks.push_back(std::move(callback));
}

void CancellationToken::Unregister(const Action<>& callback) const {
    if (state) std::erase(state->callbacks, callback);
}

void CancellationToken::State::Cancel() {
    // Set first, so a callback registered while the others run is called at once.
    isCancelled = true;
    for (const Action<>& callback : std::exchange(callbacks, {})) Log::Guarded("a cancellation callback", callback);
}

CancellationSource::CancellationSource() {
    token.state = std::make_shared<CancellationToken::State>();
}

}
