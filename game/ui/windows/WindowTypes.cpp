#include "game/ui/windows/WindowTypes.h"

#include "engine/core/Reflection.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

void RegisterWindowTypes() {
    Types::Add<UI::WindowService>();
}

}
