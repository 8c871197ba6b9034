#pragma once

#include "framework/core/json/JsonValue.h"
#include "tests/playtest/Playtest.h"

namespace Corvane::Project {

/// Starts the cloud and the room service on loopback and a game for each player, each in a process of its own with its
/// own data, and lets their bots play together by touch: the first hosts, the others join by the code on its screen.
/// Prints a line of JSON with each player's report.
int Party(const Arguments& arguments);

/// A party whose games are killed, sent to the background and frozen on a schedule drawn from `--chaos SEED`, each in a
/// network namespace of its own whose link to the servers is slow and lossy. Needs the right to make namespaces.
int ChaosParty(const Arguments& arguments);

/// The chaos parties of seeds `first` to `last`, `jobs` at a time: how many passed, each one's problems, and the
/// seconds their steps took for each second of the steps' own lengths.
JsonValue ChaosParties(int first, int last, int jobs);

/// One player of a party, as the party starts it.
int PartyMember(const Arguments& arguments);

}
