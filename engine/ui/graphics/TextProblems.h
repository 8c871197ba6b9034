#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Graphic.h"

namespace Corvane::Engine {

/// One line for each visible text at or below `root` that overflows its rectangle, is cut off by the screen or a clip,
/// lacks a glyph or names an unknown term. A clip is forgiven where its content scrolls. Lays the canvas out first.
/// Texts at or below an object of `skipped` are not looked at.
std::vector<std::string> FindTextProblems(const Ref<SceneObject>& root,
                                          const std::vector<Ref<SceneObject>>& skipped = {});

/// One line for each pair of visible texts at or below `roots` whose letters lie over each other on the screen, and for
/// each text whose letters lie over a graphic that `isMark` picks, such as an icon beside a label, or over a graphic
/// of another of the roots, such as a board that a bubble hides. What lies under a full-screen graphic drawn after it
/// counts for nothing, and a graphic that contains the text or fills the screen is no mark of it. Texts at or below an
/// object of `skipped` are not looked at. Lays the canvases out first.
std::vector<std::string> FindTextOverlaps(const std::vector<Ref<SceneObject>>& roots,
                                          const std::vector<Ref<SceneObject>>& skipped,
                                          FunctionRef<bool(const Graphic&)> isMark);

}
