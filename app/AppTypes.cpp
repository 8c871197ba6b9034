#include "app/AppTypes.h"

#include "app/config/GlobalConfiguration.h"
#include "app/profile/VistaraHost.h"
#include "app/scenes/DefaultScenes.h"
#include "app/scenes/SceneService.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RegisterAppTypes() {
    Types::Add<DefaultScenes, GlobalConfiguration, SceneService, VistaraHost>();
}

}
