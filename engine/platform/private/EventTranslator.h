#pragma once

#include "engine/platform/Input.h"

#include <SDL.h>

#include <map>

namespace Corvane::Engine {

/// Turns SDL's mouse, finger and keyboard events into `Input` events in screen pixels.
class EventTranslator {
public:
    void Translate(const SDL_Event& event, SDL_Window* window);

private:
    void TranslateFinger(const SDL_Event& event, SDL_Window* window);

    /// SDL's finger ids are arbitrary; ours are the lowest free number after the mouse's 0.
    std::map<SDL_FingerID, int> fingers;
};

}
