#pragma once

namespace Corvane::Engine {

/// Smooth gradient noise in 0..1 with features about one unit apart; 0.5 at whole coordinates.
/// A pure function that gives the same values on every machine.
float PerlinNoise(float x, float y);

}
