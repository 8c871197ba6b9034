#pragma once

#include "tests/playtest/Playtest.h"

namespace Corvane::Project {

/// Starts the cloud and the room service on loopback and a game for each player, each in a process of its own with its
/// own data, and lets their bots play together by touch: the first hosts, the others join by the code on its screen.
/// Prints a line of JSON with each player's report.
int Party(const Arguments& arguments);

/// One player of a party, as the party starts it.
int PartyMember(const Arguments& arguments);

}
