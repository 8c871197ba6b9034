#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

#include <string>

namespace Corvane::Project {

/// What the message box shows: two texts as they are, untranslated.
struct MessageBoxContext : Object {
    MessageBoxContext(std::string title, std::string content, Action<> closeCallback = nullptr)
        : Title(std::move(title)), Content(std::move(content)), CloseCallback(std::move(closeCallback)) {}

    const std::string Title;
    const std::string Content;
    const Action<> CloseCallback;
};

/// Opens the message box: now, or, while the game still boots, as soon as there are windows.
void ShowNotice(std::string title, std::string content);

}
