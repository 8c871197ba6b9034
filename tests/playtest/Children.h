#pragma once

#include "framework/core/json/JsonValue.h"
#include "tests/playtest/Playtest.h"

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Corvane::Project {

/// Another playtest, run by this one, whose output it reads.
struct Child {
    pid_t process = 0;
    FILE* output = nullptr;
};

/// Runs this program again with these words, the first being the program's name, in the network namespace that the
/// descriptor opens, or in this one's. It ends when this one does.
Child Start(const std::vector<std::string>& words, int networkNamespace = -1);

/// Waits for it to end, and gives its last line of JSON, or a report that it said nothing.
JsonValue Finish(Child& child);

}
