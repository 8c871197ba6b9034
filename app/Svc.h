#pragma once

#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {
class ITweakPanelService;
class IWindowService;
}

namespace Corvane::Project {

class ActivityIndicatorService;
class AnalyticsService;
class DeepLinkService;
class EnvironmentService;
class LanguageSwitchingService;
class SceneService;
class UserService;

/// The handles to the application's services, which every layer above may use. Include the service's own header to use
/// one; `game/Svc.h` adds the game's.
namespace Svc {

inline constexpr ServiceHandle<ActivityIndicatorService> ActivityIndicator;
inline constexpr ServiceHandle<AnalyticsService> Analytics;
inline constexpr ServiceHandle<DeepLinkService> DeepLink;
inline constexpr ServiceHandle<EnvironmentService> Environment;
inline constexpr ServiceHandle<LanguageSwitchingService> LanguageSwitching;
inline constexpr ServiceHandle<SceneService> Scene;
inline constexpr ServiceHandle<ITweakPanelService> TweakPanel;
inline constexpr ServiceHandle<UserService> User;
/// The window service as the framework knows it; the game's own, with its canvas, is `Svc::Window`.
inline constexpr ServiceHandle<IWindowService> Windows;

}
}
