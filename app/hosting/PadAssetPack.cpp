/*
 * Downloads one pack, with its own retries, for the bundles that share it. `Load` starts a routine
 * that polls the retrieval each frame and finishes by setting the state to `Loaded` or `Error`,
 * which is what waiting bundles look at.
 */
#include "app/hosting/PadAssetPack.h"

#include "app/hosting/PadCellularDataHelper.h"
#include "app/reports/IssueReporter.h"
#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

namespace Corvane::Project {

using Services::AssetDeliveryErrorCode;

void PadAssetPack::Load() {
    if (state == PadAssetPackState::Loaded) return;
    // Leaves an earlier `Error` behind; otherwise whoever waits after this call would be released
    // before the new download had run.
    state = PadAssetPackState::Remote;
    Routine::StopAndStart(loadRoutine, Download());
}

std::optional<std::filesystem::path>
PadAssetPack::LocateAssetBundle(const std::filesystem::path& assetBundlePath) const {
    // The request may be null in other states, for instance after a failed attempt.
    if (state != PadAssetPackState::Loaded) return std::nullopt;
    return playAssetPackRequest->location / assetBundlePath;
}

Steps PadAssetPack::Download() {
    while (true) {
        ++attemptCount;
        playAssetPackRequest = Services::AssetPackDelivery::Instance().RetrieveAssetPack(name);
        PadCellularDataHelper cellularDataHelper(playAssetPackRequest);
        cellularDataHelper.Start();
        while (!playAssetPackRequest->IsDone()) {
            SetProgress(playAssetPackRequest->downloadProgress);
            co_yield NextFrame;
        }
        cellularDataHelper.Stop();

        const AssetDeliveryErrorCode code = playAssetPackRequest->error;
        if (code == AssetDeliveryErrorCode::NoError) break;
        if (!PrepareRetry(fmt::format("[Content Hosting] Error found after loading asset pack {}. ErrorCode: {}", name,
                                      NameOf(code))))
            co_return;
        // The state is still `Remote` during the pause, so bundles keep waiting.
        co_yield WaitForRealSeconds(RETRY_DELAY);
    }

    // A retrieval can end without an error code and still not be available. That is not retried.
    if (playAssetPackRequest->status == Services::AssetDeliveryStatus::Available) {
        SetProgress(1);
        state = PadAssetPackState::Loaded;
    } else {
        error = fmt::format("[Content Hosting] Unexpected status: '{}' found after retrieval of asset pack named: {}",
                            NameOf(playAssetPackRequest->status), name);
        state = PadAssetPackState::Error;
    }
}

bool PadAssetPack::PrepareRetry(const std::string& message) {
    Log::Error(message);
    playAssetPackRequest.reset();
    // Attempts 1 and 2 may be followed by another, the third may not. A later `Load` counts 4, so
    // its first failure is final.
    if (attemptCount < MAX_ATTEMPT_COUNT) {
        Log::Info("[Content Hosting] PadAssetPack named {} failed to download --> starting attempt {}.", name,
                  attemptCount + 1);
        return true;
    }
    // With no connection, the failure is logged and stored but not reported as an issue.
    if (Platform::IsInternetReachable()) IssueReporter::ReportIssue("Assets Preload Failure", message, false);
    error = message;
    state = PadAssetPackState::Error;
    return false;
}

void PadAssetPack::SetProgress(float value) {
    // Compares with the last value sent, so tiny steps are held back until together they make a
    // difference.
    if (Approximately(value, progress)) return;
    progress = value;
    ProgressEvent.Dispatch(value);
}

}
