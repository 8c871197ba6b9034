#pragma once

#include <functional>
#include <memory>

namespace Corvane::Engine {

/// Runs `reset` when the application ends, after its scenes and assets are gone. The last one added runs first.
void AtApplicationEnd(std::function<void()> reset);

/// Runs what `AtApplicationEnd` collected. `Application` calls it.
void ResetAppStatics();

/// A static that belongs to the application: made on first use and gone when the application ends, so that the next
/// one starts clean. Main thread only.
///
///     static inline AppStatic<std::vector<Ref<Tin>>> tins;
///     tins->push_back(this);
template <class T> class AppStatic {
public:
    constexpr AppStatic() = default;
    AppStatic(const AppStatic&) = delete;

    T& operator*() {
        if (!value) [[unlikely]] {
            value = std::make_unique<T>();
            AtApplicationEnd([this] { value.reset(); });
        }
        return *value;
    }
    T* operator->() { return &**this; }
    /// Null before the first use and once its end has begun. For destructors, which must not bring it back.
    T* IfMade() { return value.get(); }

private:
    std::unique_ptr<T> value;
};

/// The application's one `T`.
template <class T> T& Singleton() {
    static AppStatic<T> instance;
    return *instance;
}

}
