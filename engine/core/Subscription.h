#pragma once

#include <functional>
#include <utility>

namespace Corvane::Engine {

/// What `+=` on an event gives: the listener stays subscribed for as long as the handle lives, and is unsubscribed
/// when the handle is destroyed, reset or assigned another. It may end while the event is being raised, and does
/// nothing once the event is gone.
///
///     Subscription poured = tin->OnPouredEvent += {this, &Scale::OnPoured};
///
/// A listener that is meant to stay until its target goes is added with the event's `Subscribe`, or kept with
/// `Detach`.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    /// `end` unsubscribes, and must do nothing once the event is gone.
    explicit Subscription(std::function<void()> end) : end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end(std::exchange(other.end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end = std::exchange(other.end, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now; a second call does nothing.
    void Reset() {
        if (const auto ending = std::exchange(end, nullptr)) ending();
    }
    /// Lets the handle go and leaves the listener subscribed.
    void Detach() { end = nullptr; }
    /// Whether it still has a listener to unsubscribe.
    explicit operator bool() const { return static_cast<bool>(end); }

private:
    std::function<void()> end;
};

}
