#include "app/user/Notices.h"

#include "engine/core/Log.h"

namespace Corvane::Project {

void ShowNotice(std::string title, std::string content) {
    Engine::Log::Warning("{}: {}", title, content);
}

}
