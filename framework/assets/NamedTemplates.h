#pragma once

#include "engine/core/Steps.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <span>
#include <vector>

namespace Corvane::Framework {

/// The templates that the components on and below `objects` and the assets in `assets` name in their fields: what a
/// spawner or an effect may make in play. The assets that those name are searched too, `depth` references deep, and
/// so are the templates found. A template named by an asset reference is loaded, and so, for
/// `DrawAheadWithNamedTemplates`, is a sprite.
std::vector<Ref<SceneObject>> NamedTemplates(std::span<const Ref<SceneObject>> objects,
                                             std::span<const Ref<Object>> assets, int depth = 2);

/// A part that draws in play otherwise than the cameras draw what is drawn ahead of it: into textures of its own, or
/// copies of things in another look. Where it is drawn ahead, on a template too, it prepares that, changing nothing;
/// `drawn` is everything drawn ahead with it.
class IDrawsAhead {
public:
    virtual ~IDrawsAhead() = default;
    virtual void DrawAhead(std::span<const Ref<SceneObject>> drawn) const = 0;
};

/// Draws `objects` ahead over frames, as behind a loading screen, with the templates that their parts and the assets in
/// `assets` name (see `Graphics::DrawAheadOverFrames`, whose `budget` it takes), and each kind of picture among the
/// sprites that they name as the interface shows it, and as a sprite renderer among them that shows none yet would.
/// What was loaded only to be drawn is given back once it has been, with its copy on the graphics card, unless
/// something has taken it since; what was loaded before stays, and so do the programs compiled. Then each `IDrawsAhead`
/// part among them prepares its own drawing, as many a frame as fit the budget. Does nothing, and loads nothing, while
/// no frames are drawn.
Steps DrawAheadWithNamedTemplates(std::vector<Ref<SceneObject>> objects, std::vector<Ref<Object>> assets,
                                  std::chrono::milliseconds budget = std::chrono::milliseconds(30));

}
