#pragma once

#include "engine/core/Object.h"
#include "engine/core/math/Shapes.h"

#include <span>
#include <vector>

namespace Corvane::Engine {
class RectTransform;
}

namespace Corvane::Project {

/// Words over the play view stay this far, in the canvas's units, above the finish slider and below the timer and the
/// recipe board that hangs under it.
constexpr float WordsBottomMargin = 262, WordsTopMargin = 590;
/// And this far from the work they keep clear of.
constexpr float WordsGap = 16;

/// Where the running mini-game draws each piece of the work in hand, in screen pixels; none without a mini-game, or
/// while it names none, and none for a piece that is hidden or behind the camera.
std::vector<Rect> WorkOnScreen();

/// The screen's pixels to one of `layer`'s units, upwards.
float PixelsPerUnit(const RectTransform& layer);

/// The band of the screen, in pixels from the bottom, in which words over `layer` may lie: above its finish slider and
/// below its board.
std::pair<float, float> WordsBand(const RectTransform& layer);

/// How far up (or, below zero, down) to move `words` so that they lie clear of every one of `obstacles` by `gap` and
/// stay within `band`, moving as little as it can. Where no such place is, the one in the band that covers least.
float MoveClear(const Rect& words, std::span<const Rect> obstacles, std::pair<float, float> band, float gap);

}
