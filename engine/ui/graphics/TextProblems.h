#pragma once

#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {

/// One line for each visible text at or below `root` that overflows its rectangle, is cut off by the screen or a clip,
/// lacks a glyph or names an unknown term. A clip is forgiven where its content scrolls. Lays the canvas out first.
/// Texts at or below an object of `skipped` are not looked at.
std::vector<std::string> FindTextProblems(const Ref<SceneObject>& root,
                                          const std::vector<Ref<SceneObject>>& skipped = {});

}
