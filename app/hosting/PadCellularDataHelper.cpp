/*
 * Watches one asset pack request and puts up the mobile data prompt whenever the download is held
 * back for Wi-Fi. The loop looks once a frame until the request is done, and shares the time of
 * the last prompt with the prompt routine.
 */
#include "app/hosting/PadCellularDataHelper.h"

#include "app/reports/IssueReporter.h"
#include "engine/core/Time.h"

namespace Corvane::Project {

Steps PadCellularDataHelper::MonitorRequest() {
    while (targetRequest && !targetRequest->IsDone()) {
        // The stored time starts at the lowest float, so the first check passes at once. After a
        // prompt that closed at 100, the next may open once the clock is past 130.
        const bool mayAsk =
            Time::UnscaledNow() > timeOfLastCellularDataUsageConfirmation + CELLULAR_DATA_USAGE_CONFIRMATION_INTERVAL;
        if (mayAsk && targetRequest->status == Services::AssetDeliveryStatus::WaitingForWifi)
            co_yield RequestCellularDataUsage();
        co_yield NextFrame;
    }
}

Steps PadCellularDataHelper::RequestCellularDataUsage() {
    const auto answer = Services::AssetPackDelivery::Instance().ShowCellularDataConfirmation();
    co_yield answer;
    timeOfLastCellularDataUsageConfirmation = Time::UnscaledNow();
    // Any known answer ends here, a refusal included, since the loop goes by the request's status
    // and not by the answer.
    if (answer.IsSuccess() && answer.Result() != Services::ConfirmationDialogResult::Unknown) co_return;

    const std::string message =
        "Play Asset Delivery cellular data usage confirmation dialog resulted in an unknown error.";
    Log::Error(message);
    IssueReporter::ReportIssue("Assets Preload Cellular Data Usage Failure", message, true);
}

}
