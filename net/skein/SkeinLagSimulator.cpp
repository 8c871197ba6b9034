/*
 * Hands the simulator's settings to the room client of the current network system, and does
 * nothing when that is of another kind.
 */
#include "net/skein/SkeinLagSimulator.h"

#include "net/Svc.h"
#include "net/skein/SkeinNetworkSystem.h"

namespace Corvane::Project {

void SkeinLagSimulator::Apply() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    auto* skein = network ? dynamic_cast<SkeinNetworkSystem*>(network.Get()) : nullptr;
    if (!skein) return;
    // Milliseconds and percent become thousandths and hundredths: a lag of 150 gives 0.15, a drop
    // of 25 gives 0.25. Disabled, all three are 0, which undoes earlier settings.
    const Engine::RoomClient::Lag both{enabled ? lag / 1000.f : 0, enabled ? jitter / 1000.f : 0,
                                       enabled ? std::clamp(drop, 0, 100) / 100.f : 0};
    skein->Client().SetLag(both, both);
}

}
