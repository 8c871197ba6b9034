#pragma once

#include "engine/core/Steps.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <span>
#include <vector>

namespace Corvane::Framework {

/// The templates that the components on and below `objects` and the assets in `assets` name in their fields: what a
/// spawner or an effect may make in play. The assets that those name are searched too, `depth` references deep, and
/// so are the templates found. A template named by an asset reference is loaded.
std::vector<Ref<SceneObject>> NamedTemplates(std::span<const Ref<SceneObject>> objects,
                                             std::span<const Ref<Object>> assets, int depth = 2);

/// Draws `objects` ahead over frames, as behind a loading screen, with the templates that their parts and the assets in
/// `assets` name (see `Graphics::DrawAheadOverFrames`, whose `budget` it takes). What was loaded only to be drawn is
/// given back once it has been, with its copy on the graphics card, unless something has taken it since; what was
/// loaded before stays, and so do the programs compiled. Does nothing, and loads nothing, while no frames are drawn.
Steps DrawAheadWithNamedTemplates(std::vector<Ref<SceneObject>> objects, std::vector<Ref<Object>> assets,
                                  std::chrono::milliseconds budget = std::chrono::milliseconds(30));

}
