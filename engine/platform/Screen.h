#pragma once

#include "engine/core/Math.h"

namespace Corvane::Engine {

/// What a phone would take away from the screen, as fractions of its width or height.
struct SimulatedDevice {
    float insetLeft = 0, insetRight = 0, insetTop = 0, insetBottom = 0;
    /// Counts only while text is being entered.
    float keyboardHeight = 0;
};

/// The part of the window that the game draws in. Pixels count from its bottom left.
namespace Screen {

/// The widest picture, 3:4. A wider window gets bars at the sides.
inline constexpr float MaxAspect = 0.75f;

/// 540 x 960 until a window or a test says otherwise. Never less than 1 x 1.
Vector2Int Size();
int Width();
int Height();
float Aspect();
float Dpi();
/// What notches and system bars leave free.
Rect SafeArea();
/// The pixels that the on-screen keyboard covers; 0 while it is hidden.
float KeyboardHeight();

/// Takes effect at once. An open window overrides it when it is next resized.
void SetSize(Vector2Int pixels);
void SetDpi(float dpi);
void Simulate(const SimulatedDevice& device);

/// Where the screen lies in a window of that size.
Rect FitInto(Vector2Int window);

}
}
