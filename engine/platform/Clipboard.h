#pragma once

#include <string>

namespace Corvane::Engine {

/// The desktop's clipboard while there is a window; without one, the game keeps a clipboard of its own.
namespace Clipboard {

void SetText(const std::string& text);
/// Empty when it holds no text.
std::string Text();

}
}
