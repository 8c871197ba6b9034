#pragma once

#include <string>

namespace Corvane::Project {

/// Opens the message box: now, or, while the game still boots, as soon as there are windows.
void ShowNotice(std::string title, std::string content);

}
