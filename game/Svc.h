/*
 * Gives each game service a named handle, so that code can reach a service without being passed a
 * pointer to it. The service classes are only declared here, which keeps their headers out of the
 * files that include this one.
 */
#pragma once

#include "presentation/Svc.h"

namespace Corvane::Project {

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
class NarrativeService;
class PreGameController;
class RevealService;
class StickyPhysicsService;
class WorldMapController;
namespace UI {
class WindowService;
}

/// The handles to the game's services, with those of every layer below. Include the service's own header to use one.
///
///     Svc::Window()->Open(WindowID::Pause());    // the handle is empty until the service has registered
///     co_yield Svc::Window.WaitForInstance();
namespace Svc {

// Inside Svc the plain name GameController means this handle from here on and hides the class, so
// the class is written with its namespace.
inline constexpr ServiceHandle<Project::GameController> GameController;
inline constexpr ServiceHandle<Project::GameStateMachine> GameStateMachine;
inline constexpr ServiceHandle<ILocationProvider> LocationProvider;
inline constexpr ServiceHandle<IMultiplayerDistractionTracker> MultiplayerDistractionTracker;
inline constexpr ServiceHandle<IMultiplayerGateKeeper> MultiplayerGateKeeper;
inline constexpr ServiceHandle<IMultiplayerReactionTracker> MultiplayerReactionTracker;
inline constexpr ServiceHandle<IMultiplayerSessionTracker> MultiplayerSessionTracker;
inline constexpr ServiceHandle<IMultiplayerDistractionManager> MultiplayerDistractionManager;
inline constexpr ServiceHandle<IMultiplayerScoreManager> MultiplayerScoreManager;
inline constexpr ServiceHandle<IMultiplayerStateTracker> MultiplayerStateTracker;
inline constexpr ServiceHandle<IMultiplayerVoteTracker> MultiplayerVoteTracker;
inline constexpr ServiceHandle<NarrativeService> Narrative;
inline constexpr ServiceHandle<Project::PreGameController> PreGameController;
inline constexpr ServiceHandle<RevealService> Reveal;
inline constexpr ServiceHandle<StickyPhysicsService> StickyPhysics;
// This is the game's own class from the UI namespace, distinct from the framework's WindowService
// that Window::Open waits for.
inline constexpr ServiceHandle<UI::WindowService> Window;
inline constexpr ServiceHandle<Project::WorldMapController> WorldMapController;

/// Makes every handle look its service up again.
inline void ClearCache() {
    // The qualifier matters: a plain ClearCache() would find this function itself and recurse
    // without end.
    ServiceHandles::ClearCache();
}

}
}
