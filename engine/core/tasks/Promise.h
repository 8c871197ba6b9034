#pragma once

#include "engine/core/tasks/Task.h"

namespace Corvane::Engine {

enum class PromiseState { Pending, Rejected, Resolved };

/// A task that is completed by hand, once. Copies share the outcome, and it converts to a `Task` for those who may only
/// wait. Handlers run inside the call that settles it, or at once if it is settled already.
///
///     Snapshot(cake).Then({this, &Gallery::Show}).Catch({this, &Gallery::ShowApology});
template <class T = void> class Promise : public Task<T> {
public:
    using ValueHandler = std::conditional_t<std::is_void_v<T>, Action<>, Action<const TaskValue<T>&>>;

    /// A pending one.
    Promise() : Task<T>(std::make_shared<TaskState<T>>()) {}

    static Promise Resolved(TaskValue<T> value = {}) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }

    template <class E> static Promise Rejected(E error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    PromiseState CurrentState() const {
        if (!this->IsCompleted()) return PromiseState::Pending;
        return this->IsSuccess() ? PromiseState::Resolved : PromiseState::Rejected;
    }

    /// Settling a second time throws.
    void Resolve(TaskValue<T> value = {}) const {
        const Promise kept = *this;
        if (!this->IsCompleted()) kept.State().value.emplace(std::move(value));
        kept.State().Complete(nullptr);
    }
    void Reject(std::exception_ptr error) const { Promise(*this).State().Complete(std::move(error)); }
    template <std::derived_from<std::exception> E> void Reject(E error) const {
        Reject(std::make_exception_ptr(std::move(error)));
    }
    void Cancel() const { Reject(CancelledError()); }

    /// Each of these gives a promise with the same outcome, settled after the handler has run. A handler that throws
    /// rejects it instead.
    Promise Then(ValueHandler onResolved) const {
        return Chain(
            [onResolved](TaskState<T>& source) {
                if (!source.value) return;
                if constexpr (std::is_void_v<T>)
                    onResolved();
                else
                    onResolved(*source.value);
            },
            false);
    }
    Promise Catch(Action<std::exception_ptr> onRejected) const {
        return Chain(
            [onRejected](TaskState<T>& source) {
                if (!source.value) onRejected(source.Exception());
            },
            true);
    }
    Promise Finally(Action<> onSettled) const {
        return Chain([onSettled](TaskState<T>&) { onSettled(); }, false);
    }

private:
    template <class Handler> Promise Chain(Handler handler, bool handlesError) const {
        Promise next;
        // The state runs its own continuations, so it is alive whenever this one runs.
        this->State().WhenCompleted([handler, handlesError, next, &source = this->State()] {
            try {
                handler(source);
            } catch (...) {
                return next.Reject(std::current_exception());
            }
            if (source.value) return next.Resolve(*source.value);
            next.Reject(source.Exception());
            // Looking at an error is what keeps it from being logged as unobserved.
            if (handlesError) next.Exception();
        });
        return next;
    }
};

}
