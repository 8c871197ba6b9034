#pragma once

#include "engine/core/Log.h"
#include "framework/ui/windows/Window.h"

namespace Corvane::Project {

namespace WindowUtilities {

[[noreturn]] void ThrowInvalidContext(const Window& window, const AnyObject& context, const std::type_info& expected);

/// Throws unless the context is a `TContext`.
template <class TContext> Held<TContext> ValidateContext(const Window& window, const AnyObject& context) {
    if (!context.Is<TContext>()) ThrowInvalidContext(window, context, typeid(TContext));
    return context.Cast<TContext>();
}

/// In game time. The callback runs when the closing has begun.
void CloseAfterSeconds(const Ref<Window>& window, float seconds, Action<> callback = nullptr);

}

/// A screen that must be opened with a `TContext`: a class derived from `Object`, or an interface of one, that holds
/// what the screen shows and a `SafeEvent` for each thing the player can do there.
///
///     class PauseWindow : public WindowLoadableWithContext<PauseContext> {
///         void OnWindowShow() override { title->SetText(Context()->title); }
///     };
template <class TContext> class WindowLoadableWithContext : public WindowLoadable, public IOnWindowShow {
public:
    /// That of its latest show.
    const Held<TContext>& Context() const { return context; }

protected:
    virtual void OnWindowShow() {}
    /// What to log, in place of the error that a show with another kind of context throws; nothing to throw. The
    /// window is then left without a context.
    virtual std::string WrongContextMessage(const AnyObject& given) const { return {}; }

    /// A callback that dispatches one of the context's events: `done->OnClick() += Relay(&OvenContext::DoneClicked);`
    template <class Declarer, class... Args> Action<Args...> Relay(SafeEvent<Args...> Declarer::* event) {
        return {this, [this, event](Args... args) {
                    if (context) ((*context).*event).Dispatch(args...);
                }};
    }

private:
    void OnWindowShow(const AnyObject& given) final {
        if (!given.Is<TContext>()) {
            if (std::string message = WrongContextMessage(given); !message.empty()) {
                context = {};
                return Log::Error("{}", message);
            }
        }
        context = WindowUtilities::ValidateContext<TContext>(*this, given);
        OnWindowShow();
    }

    Held<TContext> context;
};

/// The same, with the context as the hook's argument.
template <class TContext> class WindowWithContext : public Window, public IOnWindowShow {
public:
    const Held<TContext>& Context() const { return context; }

protected:
    virtual void OnWindowShow(Ref<TContext> shown) {}

private:
    void OnWindowShow(const AnyObject& given) final {
        context = WindowUtilities::ValidateContext<TContext>(*this, given);
        OnWindowShow(Ref<TContext>(context));
    }

    Held<TContext> context;
};

}
