/*
 * Fills the lag-simulation and network-analytics interfaces for local play with constants: the
 * getters report zero or off, and the lag setters share one private helper that logs a warning and
 * changes nothing.
 */
#pragma once

#include "app/reports/AnalyticsSources.h"
#include "net/MultiplayerService.h"
#include "net/skein/SkeinLagSimulator.h"

namespace Corvane::Project {

/// The simulation has no connection to slow down.
class LocalLagSimulator final : public MultiplayerService<ILagSimulator> {
public:
    bool IsEnabled() const override { return false; }
    int Lag() const override { return 0; }
    int Jitter() const override { return 0; }
    int PacketDrop() const override { return 0; }
    // No state is kept, so IsEnabled still answers false after this call.
    void Enable() override { Refuse(); }
    void Disable() override { Refuse(); }
    void SetLag(int) override { Refuse(); }
    void SetJitter(int) override { Refuse(); }
    void SetPacketDrop(int) override { Refuse(); }

private:
    static void Refuse();
};

/// The simulation sends nothing anywhere.
class LocalAnalyticsDataProvider final : public MultiplayerService<INetworkAnalyticsDataProvider> {
public:
    // The one answer here that is worked out rather than fixed.
    NetworkFacts NetworkAnalyticsFacts() const override;
    int CurrentMiniGameBytesSent() const override { return 0; }
    int CurrentMiniGameBytesReceived() const override { return 0; }
    int SessionBytesSent() const override { return 0; }
    int SessionBytesReceived() const override { return 0; }
    // A fixed label, whatever region was set on the network system.
    std::string NetworkRegion() const override { return "Local"; }
};

}
