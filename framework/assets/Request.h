#pragma once

#include "engine/core/Steps.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Framework {

template <class T = void> class Request;

/// A handle to something being loaded: waiting, then resolved or failed, with progress on the way. Copies share it.
/// Continuations run inside the call that completes it, and what they throw comes out of that call.
///
///     const Request<Ref<Sprite>> logo = reference.LoadAsync();
///     co_yield logo;
///     if (logo.IsResolved()) Show(logo.Value());
class RequestBase {
public:
    enum class State { Resolved, Waiting, Failed };

    bool IsResolved() const { return shared->state == State::Resolved; }
    bool IsWaiting() const { return shared->state == State::Waiting; }
    bool IsFailed() const { return shared->state == State::Failed; }
    std::string ToString() const;
    bool operator==(const RequestBase&) const = default;

    /// 0..1.
    float Progress() const { return shared->progress; }
    void SetProgress(float progress) const;
    /// Only a waiting request can fail.
    void Fail() const;

    SafeEvent<>& OnComplete() const { return shared->onComplete; }
    SafeEvent<float>& OnProgress() const { return shared->onProgress; }
    /// Follows the progress of a waiting request; a resolved one reports 1 at once.
    void MonitorProgress(Action<float> action) const;

    /// Waits frame by frame. Yielding the request itself does the same.
    Steps WaitFor() const;
    Steps AsSteps() const { return WaitFor(); }
    /// Runs `action` however this ends. The answer fails only if this had failed already.
    Request<> WaitFor(Action<> action) const;
    /// Likewise, resolving with what `function` gives; it is not called if this had failed already.
    template <class V> Request<V> WaitFor(Delegate<V()> function) const;

protected:
    struct Shared {
        State state = State::Waiting;
        float progress = 0;
        SafeEvent<> onComplete;
        SafeEvent<float> onProgress;
    };

    RequestBase(std::shared_ptr<Shared> made, State state) : shared(std::move(made)) { shared->state = state; }
    void Complete(State state) const;

    std::shared_ptr<Shared> shared;
};

/// Adds what needs the request's own type.
template <class Self> class RequestOf : public RequestBase {
public:
    static Self Waiting() { return Self(State::Waiting); }
    static Self Failed() { return Self(State::Failed); }

    /// Calls `action` with this request once it has resolved or failed. A continuation that captured the request
    /// instead would keep it alive for ever.
    void WhenComplete(Action<const Self&> action) const {
        if (!IsWaiting()) return action(static_cast<const Self&>(*this));
        OnComplete().Subscribe({Unowned, [action, weak = std::weak_ptr(shared)] { action(Self(weak.lock())); }});
    }

protected:
    using RequestBase::RequestBase;
    explicit RequestOf(const std::shared_ptr<Shared>& existing) : RequestBase(existing, existing->state) {}
};

template <> class Request<void> : public RequestOf<Request<void>> {
public:
    static Request Resolved() { return Request(State::Resolved); }

    void Resolve() const { Complete(State::Resolved); }

protected:
    friend RequestOf;
    using RequestOf::RequestOf;
    explicit Request(State state) : RequestOf(std::make_shared<Shared>(), state) {}
};

template <class T> class Request : public RequestOf<Request<T>> {
public:
    static Request Resolved(T value) {
        Request request(RequestBase::State::Resolved);
        request.Stored() = std::move(value);
        return request;
    }

    /// The default value until it has resolved.
    const T& Value() const { return Stored(); }
    void Resolve(T value) const {
        Stored() = std::move(value);
        this->Complete(RequestBase::State::Resolved);
    }

    Steps WaitFor() const { return RequestBase::WaitFor(); }
    /// Calls `action` only if this resolves.
    void WaitFor(Action<const T&> action) const {
        this->WhenComplete({Unowned, [action](const Request& done) {
                                if (done.IsResolved()) action(done.Value());
                            }});
    }
    /// A request that resolves with what `function` makes of the value, or fails with this one.
    template <class V> Request<V> WaitFor(Delegate<V(const T&)> function) const {
        const auto mapped = Request<V>::Waiting();
        this->WhenComplete({Unowned, [function, mapped](const Request& done) {
                                done.IsResolved() ? mapped.Resolve(function(done.Value())) : mapped.Fail();
                            }});
        return mapped;
    }

protected:
    friend RequestOf<Request>;
    using RequestOf<Request>::RequestOf;
    explicit Request(RequestBase::State state) : RequestOf<Request>(std::make_shared<SharedValue>(), state) {}

private:
    struct SharedValue : RequestBase::Shared {
        T value{};
    };

    T& Stored() const { return static_cast<SharedValue&>(*this->shared).value; }
};

template <class V> Request<V> RequestBase::WaitFor(Delegate<V()> function) const {
    if (!IsWaiting()) return IsResolved() ? Request<V>::Resolved(function()) : Request<V>::Failed();
    const auto answer = Request<V>::Waiting();
    OnComplete() += {Unowned, [function, answer] { answer.Resolve(function()); }};
    return answer;
}

}
