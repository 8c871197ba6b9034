#pragma once

namespace Corvane::Project {

/// The multiplayer menu, hosting, joining and the choice of mode.
void RegisterMultiplayerEntryTypes();

}
