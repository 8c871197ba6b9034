/*
 * Registers the bots by passing the list under construction to one function per bot. Those
 * functions are declared here by hand, so a new bot needs both a declaration and a call in the
 * constructor; without the call its file still compiles, but nothing here adds it.
 */
#include "tests/playtest/Bots.h"

namespace Corvane::Project {

// Each of these, in the file of its name, adds a bot: `bots.Add<MixingMiniGame>(&PlayMixing)`.
void AddMixingBot(Bots& bots);
void AddConveyorMixingBot(Bots& bots);
void AddDistributionBot(Bots& bots);
void AddDunkBot(Bots& bots);
void AddAssemblyBot(Bots& bots);

void AddStackingBot(Bots& bots);

void AddModelPaintingBot(Bots& bots);
void AddEtchBot(Bots& bots);
void AddFlickingBot(Bots& bots);
void AddSculptingBot(Bots& bots);
void AddConnectingBot(Bots& bots);
void AddModelingBot(Bots& bots);
void AddFondantBot(Bots& bots);
void AddStencilBot(Bots& bots);
void AddCookieBot(Bots& bots);

// Members are already built when this body runs, so the functions can add to them.
Bots::Bots() {
    // In the order of the families.
    AddStackingBot(*this);
    AddMixingBot(*this);
    AddConveyorMixingBot(*this);
    AddDistributionBot(*this);
    AddDunkBot(*this);
    AddAssemblyBot(*this);

    AddModelPaintingBot(*this);
    AddEtchBot(*this);
    AddFlickingBot(*this);
    AddSculptingBot(*this);
    AddConnectingBot(*this);
    AddModelingBot(*this);
    AddFondantBot(*this);
    AddStencilBot(*this);
    AddCookieBot(*this);
}

}
