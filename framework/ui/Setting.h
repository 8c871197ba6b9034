#pragma once

#include "engine/core/AppStatic.h"
#include "framework/core/events/SafeEvent.h"

#include <any>

namespace Corvane::Framework {

class ISetting {
public:
    virtual ~ISetting() = default;
    virtual const std::type_info& Type() const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::any AnyValue() const = 0;
    /// Throws for a value of another type.
    virtual void SetAnyValue(const std::any& value) = 0;
};

/// A named value that announces its changes. Until it is set it holds the type's own default, such as false, with the
/// default it was given kept beside it for whoever offers to restore it.
template <class T> class Setting final : public ISetting {
public:
    Setting(std::string name, T defaultValue) : value(), defaultValue(std::move(defaultValue)), name(std::move(name)) {}

    const T& Value() const { return value; }
    operator const T&() const { return value; }
    const T& DefaultValue() const { return defaultValue; }
    void SetValue(T newValue) {
        if (newValue == value) return;
        value = std::move(newValue);
        onChangeEvent.Dispatch(value);
    }

    /// The listener is called at once with the current value, and then at every change.
    void Subscribe(Action<T> listener) {
        onChangeEvent.Subscribe(listener);
        listener(value);
    }

    const std::type_info& Type() const override { return typeid(T); }
    const std::string& Name() const override { return name; }
    std::any AnyValue() const override { return value; }
    void SetAnyValue(const std::any& any) override { SetValue(std::any_cast<T>(any)); }

private:
    T value;
    T defaultValue;
    std::string name;
    SafeEvent<T> onChangeEvent;
};

/// `Singleton<FrameworkSettings>()`.
struct FrameworkSettings {
    Setting<bool> drawHierarchyButtons{"drawHierarchyButtons", true};
};

}
