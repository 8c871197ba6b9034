/*
 * Declares the call that registers the multiplayer screens' types.
 */
#pragma once

namespace Corvane::Project {

void RegisterMultiplayerScreensTypes();

}
