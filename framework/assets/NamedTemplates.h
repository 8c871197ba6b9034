#pragma once

#include "engine/scene/SceneObject.h"

#include <span>

namespace Corvane::Framework {

/// The templates that the components on and below `objects` and the assets in `assets` name in their fields: what a
/// spawner or an effect may make in play. The assets that those name are searched too, `depth` references deep, and
/// so are the templates found. A template named by an asset reference is loaded.
std::vector<Ref<SceneObject>> NamedTemplates(std::span<const Ref<SceneObject>> objects,
                                             std::span<const Ref<Object>> assets, int depth = 2);

}
