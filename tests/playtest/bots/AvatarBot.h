#pragma once

#include "tests/playtest/Player.h"

namespace Corvane::Project {

/// From the figure screen to the lobby: a careful player dresses the figure from every page, a sloppy one drops
/// things anywhere, and an idle one lets the clock end it. Returns once the name is given.
void PlayAvatarCreation(Player& player, std::string_view name);

}
