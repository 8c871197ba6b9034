/*
 * Advances a coroutine to its next wait, running nested steps to their end first, so that the
 * outermost caller sees the innermost wait.
 */
#include "engine/core/Steps.h"

namespace Corvane::Engine {

bool Steps::MoveNext() {
    if (!frame || frame.done()) return false;
    Promise& promise = frame.promise();
    // Checked on every round, because nested steps may have destroyed the owner.
    while (!promise.owner.Expired()) {
        if (promise.isNesting) {
            try {
                if (promise.nested.MoveNext()) {
                    promise.current = promise.nested.Current();
                    return true;
                }
            } catch (...) {
                // Kept for the resume below, which rethrows it at the `co_yield`, where the body
                // can catch it.
                promise.error = std::current_exception();
            }
            promise.nested = {};
            promise.isNesting = false;
            continue;
        }
        promise.sharedWait.reset();
        frame.resume();
        if (frame.done()) {
            if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
            return false;
        }
        // Newly yielded steps have not run yet, so the loop enters them at once.
        if (!promise.isNesting) return true;
    }
    return false;
}

const Yield& Steps::Current() const {
    return frame ? frame.promise().current : NextFrame;
}

bool Steps::Abandoned() const {
    return frame && !frame.done() && frame.promise().owner.Expired();
}

bool Steps::Interrupted() const {
    return frame && (Abandoned() || frame.promise().nested.Interrupted());
}

}
