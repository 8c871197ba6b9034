#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace Corvane::Engine {

class CachedModels;

/// What the groups, clips and raycasters above an object make of it.
struct InheritedState {
    float alpha = 1;
    bool groupsBlockRaycasts = true;
    bool raycasterEnabled = true;
    /// In screen pixels.
    std::optional<Rect> clip;
    /// The nearest enabled one at or above, which shows the models below it through a picture of its own.
    const CachedModels* cachedModels = nullptr;
};

/// Visits every enabled component at and below `root` in drawing order, leaving out what a disabled canvas hides.
/// `visit` must not change the hierarchy.
void WalkCanvas(const SceneObject& root, FunctionRef<void(Component&, const InheritedState&)> visit,
                InheritedState state = {});

}
