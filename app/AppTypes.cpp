/*
 * Puts the classes of the application layer into the type registry, grouped by area, in one
 * function that `RegisterModules` calls after those of the engine and the framework.
 */
#include "app/AppTypes.h"

#include "app/boot/DebugModeObjects.h"
#include "app/cloud/RCValue.h"
#include "app/config/EnvironmentService.h"
#include "app/config/GlobalConfiguration.h"
#include "app/device/ActivityIndicatorService.h"
#include "app/device/DynamicDPI.h"
#include "app/language/LanguageSwitchingService.h"
#include "app/language/LocalizedLogo.h"
#include "app/links/DeepLinkService.h"
#include "app/profile/VistaraHost.h"
#include "app/reports/AnalyticsService.h"
#include "app/reports/LogConsole.h"
#include "app/scenes/DefaultScenes.h"
#include "app/scenes/SceneConfig.h"
#include "app/scenes/SceneService.h"
#include "app/user/UserService.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void RegisterAppTypes() {
    Types::Add<GlobalConfiguration, DynamicDPI>();
    Types::Add<ActivityIndicatorService, AnalyticsService, DeepLinkService, EnvironmentService, UserService,
               VistaraHost>();
    Types::Add<DefaultScenes, SceneConfig, SceneConfigs, SceneService>();
    Types::Add<LanguageConfig, LanguageConfigs, LanguageSwitchingService, LocalizedLogoSpriteRenderer>();
    // The concrete value types are listed one by one; `RCTypedValue`, the template they share, is
    // not in the list.
    Types::Add<RCValue, RCBoolValue, RCDoubleValue, RCLongValue, RCStringValue, RemoteConfigs>();
    // `DisableInPlayTest` has no `Reflect` of its own and is listed all the same.
    Types::Add<SpawnInDebugMode, DisableInPlayTest, LogConsole>();
}

}
