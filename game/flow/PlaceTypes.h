#pragma once

namespace Corvane::Project {

/// The main menu, the world map, the challenge carousel and the reveal.
void RegisterPlaceTypes();

}
