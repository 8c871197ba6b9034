#include "tests/playtest/Bots.h"

namespace Corvane::Project {

// Each of these, in the file of its name, adds a bot: `bots.Add<MixingMiniGame>(&PlayMixing)`.

Bots::Bots() {
    // In the order of the families.
}

}
