#pragma once

#include "engine/scene/Component.h"
#include "framework/ui/visualizers/DataConverters.h"

namespace Corvane::Framework {

/// A part of a widget, as its root sees it.
class IDataVisualizer {
public:
    virtual ~IDataVisualizer() = default;
    virtual void Create() = 0;
    /// False, doing nothing, when the datum is not of its type and can't be converted.
    virtual bool TryInitialize(const AnyObject& rawData) = 0;
    virtual void Display() = 0;
    /// Before it is given another datum.
    virtual void Clear() = 0;
    /// Its widget is given up.
    virtual void Release() = 0;
};

/// Shows one kind of data. It is fed by the nearest `RootDataVisualizer` above it, or by hand.
///
///     class TinLabel : public DataVisualizer<TinContext> {
///         void OnDisplay() override { label->SetText(Data()->name); }
///     };
template <class T> class DataVisualizer : public Component, public IDataVisualizer {
public:
    const Held<T>& Data() const { return data; }

    void Initialize(Held<T> newData) {
        data = std::move(newData);
        OnInitialize();
    }
    bool TryInitialize(const AnyObject& rawData) final {
        const Held<T> converted = DataConverters::Convert<T>(rawData);
        if (converted) Initialize(converted);
        return bool(converted);
    }
    void Create() override { OnCreateVisualizer(); }
    void Display() override { OnDisplay(); }
    void Clear() override {
        OnClear();
        data = nullptr;
    }
    void Release() override {
        OnRelease();
        data = nullptr;
    }

protected:
    /// Its root has found it. `OnCreate` is the component's own hook.
    virtual void OnCreateVisualizer() {}
    virtual void OnInitialize() {}
    virtual void OnDisplay() {}
    virtual void OnClear() {}
    virtual void OnRelease() {}

private:
    Held<T> data;
};

}
