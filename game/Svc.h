#pragma once

#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {
class ITweakPanelService;
}

namespace Corvane::Project {

class ActivityIndicatorService;
class AnalyticsService;
class AudioService;
class CremioCameraService;
class DeepLinkService;
class EnvironmentService;
class GameController;
class GameStateMachine;
class ILocationProvider;
class IMultiplayerDistractionManager;
class IMultiplayerDistractionTracker;
class IMultiplayerGateKeeper;
class IMultiplayerReactionTracker;
class IMultiplayerScoreManager;
class IMultiplayerSessionTracker;
class IMultiplayerStateTracker;
class IMultiplayerVoteTracker;
class INetworkSystem;
class ISkeinEvents;
class ISnapshotService;
class LanguageSwitchingService;
class NarrativeService;
class PreGameController;
class RevealService;
class SceneService;
class StickyPhysicsService;
class UserService;
class VirtualCameraService;
class WorldMapController;
namespace UI {
class WindowService;
}

/// The game-wide services. Include the service's own header to use one.
///
///     Svc::Window()->Open(WindowID::Pause());    // the handle is empty until the service has registered
///     co_yield Svc::Window.WaitForInstance();
namespace Svc {

inline constexpr ServiceHandle<ActivityIndicatorService> ActivityIndicator;
inline constexpr ServiceHandle<AnalyticsService> Analytics;
inline constexpr ServiceHandle<AudioService> Audio;
inline constexpr ServiceHandle<CremioCameraService> Camera;
inline constexpr ServiceHandle<DeepLinkService> DeepLink;
inline constexpr ServiceHandle<EnvironmentService> Environment;
inline constexpr ServiceHandle<Project::GameController> GameController;
inline constexpr ServiceHandle<Project::GameStateMachine> GameStateMachine;
inline constexpr ServiceHandle<ILocationProvider> LocationProvider;
inline constexpr ServiceHandle<IMultiplayerDistractionTracker> MultiplayerDistractionTracker;
inline constexpr ServiceHandle<IMultiplayerGateKeeper> MultiplayerGateKeeper;
inline constexpr ServiceHandle<IMultiplayerReactionTracker> MultiplayerReactionTracker;
inline constexpr ServiceHandle<IMultiplayerSessionTracker> MultiplayerSessionTracker;
inline constexpr ServiceHandle<INetworkSystem> NetworkSystem;
inline constexpr ServiceHandle<ISkeinEvents> SkeinEvents;
inline constexpr ServiceHandle<ISnapshotService> Snapshot;
inline constexpr ServiceHandle<ITweakPanelService> TweakPanel;
inline constexpr ServiceHandle<LanguageSwitchingService> LanguageSwitching;
inline constexpr ServiceHandle<IMultiplayerDistractionManager> MultiplayerDistractionManager;
inline constexpr ServiceHandle<IMultiplayerScoreManager> MultiplayerScoreManager;
inline constexpr ServiceHandle<IMultiplayerStateTracker> MultiplayerStateTracker;
inline constexpr ServiceHandle<IMultiplayerVoteTracker> MultiplayerVoteTracker;
inline constexpr ServiceHandle<NarrativeService> Narrative;
inline constexpr ServiceHandle<Project::PreGameController> PreGameController;
inline constexpr ServiceHandle<RevealService> Reveal;
inline constexpr ServiceHandle<SceneService> Scene;
inline constexpr ServiceHandle<StickyPhysicsService> StickyPhysics;
inline constexpr ServiceHandle<UserService> User;
inline constexpr ServiceHandle<VirtualCameraService> VirtualCamera;
inline constexpr ServiceHandle<UI::WindowService> Window;
inline constexpr ServiceHandle<Project::WorldMapController> WorldMapController;

/// Makes every handle look its service up again.
inline void ClearCache() {
    ServiceHandles::ClearCache();
}

}
}
