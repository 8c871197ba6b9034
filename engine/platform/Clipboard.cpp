#include "engine/platform/Clipboard.h"

#include "engine/core/AppStatic.h"

#include <SDL.h>

namespace Corvane::Engine::Clipboard {
namespace {

AppStatic<std::string> ownClipboard;

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen" &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "dummy";
}

}

void SetText(const std::string& text) {
    *ownClipboard = text;
    if (HasDesktop()) SDL_SetClipboardText(text.c_str());
}

std::string Text() {
    if (!HasDesktop()) return *ownClipboard;
    char* const text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}
