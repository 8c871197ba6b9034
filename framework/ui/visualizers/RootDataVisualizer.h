#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"

#include <optional>

namespace Corvane::Framework {

/// The top of a widget. It hands one datum to every visualiser at or below it that can show it, except those of a
/// nested widget with a root of its own.
class RootDataVisualizer : public Component {
public:
    /// All that a screen needs: clears what was shown, initialises and displays.
    void Populate(const AnyObject& data);

    /// Finds its visualisers, again if it is called again.
    void Create();
    virtual void Initialize(const AnyObject& data);
    void Display();
    void Clear();
    virtual void Release();

    virtual bool HasData() const { return bool(rawData); }
    const AnyObject& RawData() const { return rawData; }

private:
    struct Wrapper {
        Ref<IDataVisualizer> visualizer;
        /// It took the last datum.
        bool eligible = false;
    };

    std::vector<Wrapper> dataVisualizerWrappers;
    bool isCreated = false;
    AnyObject rawData;
};

/// A root for one kind of datum; any other is an error.
template <class T> class TypedRootDataVisualizer : public RootDataVisualizer {
public:
    /// It stays after `Clear`, until `Release`.
    const Held<T>& Data() const { return data; }
    bool HasData() const override { return bool(data); }

    void Initialize(const AnyObject& newData) override {
        RootDataVisualizer::Initialize(newData);
        data = newData.CheckedCast<T>();
        OnInitialize();
    }
    void Release() override {
        RootDataVisualizer::Release();
        data = nullptr;
    }

protected:
    /// After its visualisers have theirs.
    virtual void OnInitialize() {}

private:
    Held<T> data;
};

}
