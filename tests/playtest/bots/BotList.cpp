#include "tests/playtest/Bots.h"

namespace Corvane::Project {

// Each of these, in the file of its name, adds a bot: `bots.Add<MixingMiniGame>(&PlayMixing)`.
void AddMixingBot(Bots& bots);
void AddConveyorMixingBot(Bots& bots);
void AddDistributionBot(Bots& bots);
void AddDunkBot(Bots& bots);
void AddAssemblyBot(Bots& bots);

void AddStackingBot(Bots& bots);

void AddFondantBot(Bots& bots);
void AddStencilBot(Bots& bots);

Bots::Bots() {
    // In the order of the families.
    AddStackingBot(*this);
    AddMixingBot(*this);
    AddConveyorMixingBot(*this);
    AddDistributionBot(*this);
    AddDunkBot(*this);
    AddAssemblyBot(*this);

    AddFondantBot(*this);
    AddStencilBot(*this);
}

}
