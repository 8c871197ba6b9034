#pragma once

#include "framework/core/routines/Routine.h"
#include "services/packs/AssetPackDelivery.h"

#include <limits>

namespace Corvane::Project {

/// While a download waits for Wi-Fi, asks the player to allow mobile data: at once, then at intervals.
class PadCellularDataHelper : public Object {
public:
    /// Unscaled seconds from the closing of one prompt to the next.
    static constexpr float CELLULAR_DATA_USAGE_CONFIRMATION_INTERVAL = 30;

    explicit PadCellularDataHelper(Ref<Services::AssetPackRequest> targetRequest) : targetRequest(targetRequest) {}

    void Start() { Routine::StopAndStart(monitorRequestRoutine, MonitorRequest()); }
    void Stop() { Routine::StopAndClear(monitorRequestRoutine); }

private:
    Steps MonitorRequest();
    Steps RequestCellularDataUsage();

    Ref<Services::AssetPackRequest> targetRequest;
    Routine monitorRequestRoutine;
    float timeOfLastCellularDataUsageConfirmation = std::numeric_limits<float>::lowest();
};

}
