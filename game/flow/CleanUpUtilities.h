#pragma once

#include "engine/core/Steps.h"

/// Brings the game back to how it is after a fresh start, from wherever it is.
namespace Corvane::Project::CleanUpUtilities {

/// Leaves the loading window open, for the next screen to close. Without `endUnfinishedSession`, a multiplayer game can
/// still be rejoined afterwards.
Steps CleanUpEnumerator(bool endUnfinishedSession);

/// At once, without their animations.
void CloseAllOpenWindowsExceptLoading();
void EndSession(bool endUnfinishedSession);
/// Leaves the room and disconnects.
Steps CleanupNetworkEnumerator();
Steps UnloadSplashScreenEnumerator();
void CleanCakeSnapshot();

}
