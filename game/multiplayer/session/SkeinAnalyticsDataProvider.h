/*
 * The provider reports traffic as differences: a running byte total less a baseline taken when a
 * state was entered, in units of 1000 bytes. The baselines are its only stored figures, and the
 * totals are fetched anew on each call.
 */
#pragma once

#include "app/reports/AnalyticsSources.h"
#include "engine/core/Subscription.h"
#include "net/MultiplayerService.h"

namespace Corvane::Framework {
class IState;
class IStateMachine;
}

namespace Corvane::Project {

/// The traffic of the connection to the room service, counted from the session's pre-session state and from the
/// current step's pre-game state.
class SkeinAnalyticsDataProvider final : public MultiplayerService<INetworkAnalyticsDataProvider> {
public:
    NetworkFacts NetworkAnalyticsFacts() const override;
    int CurrentMiniGameBytesSent() const override { return Kilobytes(BytesOut(), miniGameSent); }
    int CurrentMiniGameBytesReceived() const override { return Kilobytes(BytesIn(), miniGameReceived); }
    int SessionBytesSent() const override { return Kilobytes(BytesOut(), sessionSent); }
    int SessionBytesReceived() const override { return Kilobytes(BytesIn(), sessionReceived); }
    std::string NetworkRegion() const override;

    /// From the connection's start.
    std::int64_t BytesIn() const;
    std::int64_t BytesOut() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStateMachineReady(Ref<IStateMachine> machine);
    void OnStateChanged(Ref<IState> previous, Ref<IState> entered);
    // The subtraction is done in 64 bits and narrowed to int only after the division, which drops
    // a partial thousand: 1,251,900 bytes over a baseline of 250,000 give 1001.
    static int Kilobytes(std::int64_t bytes, std::int64_t baseline) { return int((bytes - baseline) / 1000); }

    Ref<IStateMachine> stateMachine;
    Subscription stateChanges;
    // At 0 until the matching state is first entered, so that until then the getters report the
    // whole running total.
    std::int64_t sessionSent = 0, sessionReceived = 0, miniGameSent = 0, miniGameReceived = 0;
};

}
