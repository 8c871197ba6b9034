#pragma once

#include "engine/core/Delegate.h"

#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Engine {

/// Tells whether its source was cancelled. The default token never is. Tokens of one source are equal. Main thread
/// only.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return state && state->isCancelled; }
    bool CanBeCancelled() const { return bool(state); }
    /// Throws `CancelledError`.
    void ThrowIfCancellationRequested() const;

    /// Calls `callback` on cancellation, or now if that has happened.
    void Register(Action<> callback) const;
    void Unregister(const Action<>& callback) const;

    auto operator<=>(const CancellationToken&) const = default;
    size_t Hash() const { return std::hash<std::shared_ptr<State>>()(state); }

private:
    friend class CancellationSource;

    struct State : Object {
        void Cancel();

        bool isCancelled = false;
        std::vector<Action<>> callbacks;
    };

    std::shared_ptr<State> state;
};

/// Cancels the work that was given its token. Copies share the token.
class CancellationSource {
public:
    CancellationSource();
    /// A source that is also cancelled when any of the tokens is.
    template <std::same_as<CancellationToken>... Tokens> static CancellationSource Linked(const Tokens&... tokens) {
        CancellationSource source;
        (tokens.Register({source.token.state, &CancellationToken::State::Cancel}), ...);
        return source;
    }

    const CancellationToken& Token() const { return token; }
    bool IsCancellationRequested() const { return token.IsCancellationRequested(); }
    /// Runs the registered callbacks, the first time only.
    void Cancel() const { token.state->Cancel(); }

private:
    CancellationToken token;
};

}

template <> struct std::hash<Corvane::Engine::CancellationToken> {
    size_t operator()(const Corvane::Engine::CancellationToken& token) const { return token.Hash(); }
};
