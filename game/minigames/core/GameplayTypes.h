#pragma once

namespace Corvane::Project {

/// The pieces that mini-games are built from: physics presets, interaction, the turntable, the belt and splines.
void RegisterGameplayTypes();

}
