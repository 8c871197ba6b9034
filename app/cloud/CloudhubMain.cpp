/*
 * Checks that the cloud client's dependencies are available and remembers success in a flag that
 * sign-in reads before it asks for a token. The functions at the end wrap backend calls as waits,
 * whose results callers read after yielding them.
 */
#include "app/cloud/CloudhubMain.h"

#include "app/reports/IssueReporter.h"
#include "engine/core/AppStatic.h"
#include "services/cloud/CloudClient.h"

namespace Corvane::Project {
namespace {

using Services::CloudClient;
using Services::DependencyStatus;

AppStatic<bool> isInitialized;

}

Steps CloudhubMain::InitCloudhubEnumerator() {
    // Only success sets the flag, so a call after a failed start-up runs the check again.
    if (*isInitialized) co_return;
    Log::Info("[Cloudhub] Initializing Cloudhub");
    auto check = WaitForCompleted(CloudClient::Instance().CheckDependencies());
    co_yield check;

    const std::string_view status = check.IsSuccess() ? NameOf(check.Result()) : "UnavailableOther";
    Log::Info("[Cloudhub] Cloudhub status: {}", status);
    // The first test must stay first: `Result` throws when the task failed, the case for which the
    // status text is "UnavailableOther".
    if (!check.IsSuccess() || check.Result() != DependencyStatus::Available) {
        const std::string message = fmt::format("Unable to initialize Cloudhub. DependencyStatus: {}", status);
        Log::Error("[Cloudhub] {}", message);
        IssueReporter::ReportIssue("Cloudhub Init Failure", message, true);
        co_return;
    }
    Log::Info("[Cloudhub] Cloudhub done initializing");
    *isInitialized = true;
}

bool CloudhubMain::Initialized() {
    return *isInitialized;
}

WaitForTask<std::string> Functions::GetCustomAuthToken(const std::string& gamerAccessToken) {
    return WaitForCompleted(
        CloudClient::Instance().CallFunction("getCustomAuthToken", {{"gamerAccessToken", gamerAccessToken}}));
}

WaitForTask<std::string> Functions::GetRoomCode(const std::string& regionToken) {
    return WaitForCompleted(CloudClient::Instance().GetRoomCode(regionToken));
}

}
