/*
 * Finds the visualisers of a widget once, then hands them a datum, displays it and clears it.
 * Which of them took the datum is remembered, and Display and Clear skip the others.
 */
#include "framework/ui/visualizers/RootDataVisualizer.h"

namespace Corvane::Framework {

void RootDataVisualizer::Populate(const AnyObject& data) {
    // It may be the datum that is about to be cleared.
    const AnyObject kept = data;
    // Release leaves isCreated set, so a root that is used again keeps the visualisers it found.
    isCreated ? Clear() : Create();
    Initialize(kept);
    Display();
}

void RootDataVisualizer::Create() {
    isCreated = true;
    dataVisualizerWrappers.clear();
    for (const Ref<IDataVisualizer>& visualizer : GetComponentsInChildren<IDataVisualizer>(Inactive::Include)) {
        // A visualiser whose nearest root is another one is left to that root.
        if (visualizer.As<Component>()->GetComponentInParent<RootDataVisualizer>(Inactive::Include) != this) continue;
        dataVisualizerWrappers.push_back({visualizer});
        visualizer->Create();
    }
}

void RootDataVisualizer::Initialize(const AnyObject& data) {
    rawData = data;
    for (Wrapper& wrapper : dataVisualizerWrappers) {
        wrapper.eligible = wrapper.visualizer && wrapper.visualizer->TryInitialize(rawData);
    }
}

void RootDataVisualizer::Display() {
    for (const Wrapper& wrapper : dataVisualizerWrappers) {
        if (wrapper.eligible && wrapper.visualizer) wrapper.visualizer->Display();
    }
}

void RootDataVisualizer::Clear() {
    for (const Wrapper& wrapper : dataVisualizerWrappers) {
        if (wrapper.eligible && wrapper.visualizer) wrapper.visualizer->Clear();
    }
    rawData = nullptr;
}

void RootDataVisualizer::Release() {
    for (const Wrapper& wrapper : dataVisualizerWrappers) {
        // Eligible or not, since a visualiser may hold things from Create even if it refused the
        // datum.
        if (wrapper.visualizer) wrapper.visualizer->Release();
    }
    rawData = nullptr;
}

}
