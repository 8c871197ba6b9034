#pragma once

#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"

/// How a step finds what earlier ones made. It sees the objects of the steps that it references, and those of every
/// generator. These walk hierarchies, so call them while setting up.
namespace Corvane::Project::MiniGameStepUtilities {

using StepRef = const Ref<MiniGameSequenceStep>&;
using ResultsRef = const Ref<SequenceGenerationResults>&;

/// Stops at the first object for which `visit` is true.
void IterateResults(StepRef step, ResultsRef results, FunctionRef<bool(const Ref<SceneObject>&)> visit);

/// The object that carries the id; empty if none does.
Ref<SceneObject> GetObjectForId(const Ref<ReferenceId>& referenceId, StepRef step, ResultsRef results);

/// The first `T` on or below that object.
template <class T> Ref<T> GetComponentForId(const Ref<ReferenceId>& referenceId, StepRef step, ResultsRef results) {
    const Ref<SceneObject> object = GetObjectForId(referenceId, step, results);
    return object ? object->GetComponentInChildren<T>(Inactive::Include) : nullptr;
}

/// The `T` of each result itself.
template <class T> std::vector<Ref<T>> GetComponents(StepRef step, ResultsRef results) {
    std::vector<Ref<T>> found;
    IterateResults(step, results, [&](const Ref<SceneObject>& result) {
        const Ref<T> component = result->GetComponent<T>();
        if (component && std::ranges::find(found, component) == found.end()) found.push_back(component);
        return false;
    });
    return found;
}

/// Every `T` on or below the results, active or not.
template <class T> std::vector<Ref<T>> GetComponentsInChildren(StepRef step, ResultsRef results) {
    std::vector<Ref<T>> found;
    IterateResults(step, results, [&](const Ref<SceneObject>& result) {
        for (const Ref<T>& component : result->GetComponentsInChildren<T>(Inactive::Include)) {
            if (std::ranges::find(found, component) == found.end()) found.push_back(component);
        }
        return false;
    });
    return found;
}

}
