#pragma once

namespace Corvane::Project {

/// The states of a multiplayer game's steps and its end, and their screens.
void RegisterMultiplayerStepTypes();

}
