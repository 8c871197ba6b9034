/*
 * Carries out one attempt for each of the two kinds of bundle. A single bundle is retrieved by its
 * own name and opened where it was delivered; a grouped one waits for its shared pack and opens a
 * file inside it. The base class decides on retries, and its clean-up drops the retrieval or pack,
 * so a new attempt has to get it again.
 */
#include "app/hosting/PadAssetBundles.h"

#include "app/hosting/PadCellularDataHelper.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "framework/assets/loaders/AssetBundlePaths.h"

namespace Corvane::Project {

Steps PadSingleAssetBundle::LoadEnumerator() {
    Log::Info("[Content Hosting] Start loading of bundle: {}.", Name());
    playAssetBundleRequest = padObjectProvider->GetOrCreatePlayAssetBundleRequest(Name());
    PadCellularDataHelper cellularDataHelper(playAssetBundleRequest);
    cellularDataHelper.Start();
    while (!playAssetBundleRequest->IsDone()) {
        Log::Info("[Content Hosting] single asset bundle progress: {}", playAssetBundleRequest->downloadProgress);
        Request().SetProgress(playAssetBundleRequest->downloadProgress);
        // Gives control back until the next frame, so the download is polled without blocking.
        co_yield NextFrame;
    }
    cellularDataHelper.Stop();

    // Stays null both when the delivery fails and when the opening gives nothing, so that one
    // check below covers the two.
    Ref<AssetBundle> bundle;
    if (playAssetBundleRequest->error == Services::AssetDeliveryErrorCode::NoError) {
        const auto opening = AssetBundle::OpenAsync(playAssetBundleRequest->location);
        co_yield opening;
        bundle = opening->result;
    }
    if (!bundle) co_return RetryOrFail(fmt::format("[Content Hosting] Loading Bundle {} Failed", Name()), true);
    Deliver(bundle, fmt::format("[Content Hosting] Successfully loaded '{}' from asset packs...", Name()));
}

PadGroupedAssetBundle::PadGroupedAssetBundle(std::string name, BundleRequest request,
                                             Ref<IPadObjectProvider> padObjectProvider)
    : HostedAssetBundleBase(std::move(name), std::move(request)), padObjectProvider(padObjectProvider) {
    // The name splits at the first slash: "a/b/c" gives the pack "a" and the remainder "b/c". "/b"
    // would have an empty pack name and is refused.
    const size_t separator = Name().find('/');
    if (separator == std::string::npos) {
        Log::Error("[Content Hosting] PadGroupedAssetBundle name incorrectly formatted for grouped asset!");
    } else if (separator == 0) {
        Log::Error("[Content Hosting] Found incorrectly formatted asset bundle name.");
    } else {
        assetPackName = Name().substr(0, separator);
        assetBundlePathInAssetPack = AssetBundlePaths::GetAssetBundlePath("", Name().substr(separator + 1));
        // Following the pack from construction on lets a bundle that is still queued show the
        // progress of a download started by another.
        FollowPack();
    }
}

Steps PadGroupedAssetBundle::LoadEnumerator() {
    // The clean-up after a failed attempt let go of the pack. A malformed name has none to get and
    // fails for good on the next line, as a retry would meet the same name.
    if (!padAssetPack && !assetPackName.empty()) FollowPack();
    if (!padAssetPack) co_return Fail("[Content Hosting] padAssetPack is unexpectedly null.", true);

    padAssetPack->Load();
    // A pack that is already loaded ends this wait at once; otherwise it lasts through the pack's
    // own retries.
    co_yield *padAssetPack;
    // Downloads are retried by the pack, so its error ends this bundle without a further attempt.
    if (padAssetPack->State() == PadAssetPackState::Error) {
        // The pack has reported the issue already.
        co_return Fail(
            fmt::format(
                "[Content Hosting] Error found loading asset pack for grouped asset bundle named: {}. Error: {}",
                Name(), padAssetPack->Error()),
            false);
    }

    packProgress.Reset();
    Log::Info("[Content Hosting] Successfully loaded asset pack '{}'.", assetPackName);
    Log::Info("[Content Hosting] Attempt to load bundle: '{}'.", Name());
    // Looks only at the pack's state and joins the paths; whether the file can be opened shows
    // below.
    const auto file = padAssetPack->LocateAssetBundle(assetBundlePathInAssetPack);
    if (!file)
        co_return RetryOrFail(fmt::format("[Content Hosting] AssetBundleRequest is null for bundle: {}!", Name()),
                              true);

    const auto opening = AssetBundle::OpenAsync(*file);
    co_yield opening;
    if (!opening->result) {
        co_return RetryOrFail(
            fmt::format("[Content Hosting] AssetBundle is null in AssetBundleCreateRequest, for bundle: {}", Name()),
            true);
    }
    Deliver(opening->result, fmt::format("[Content Hosting] Successfully loaded bundle '{}' from asset pack.", Name()));
}

void PadGroupedAssetBundle::CleanUpPlatformSpecificObjects() {
    packProgress.Reset();
    // Lets go of this bundle's reference only. The provider keeps the pack, and other bundles can
    // go on using it.
    padAssetPack = nullptr;
}

void PadGroupedAssetBundle::FollowPack() {
    padAssetPack = padObjectProvider->GetOrCreatePadAssetPack(assetPackName);
    packProgress = padAssetPack->ProgressEvent += {this, &PadGroupedAssetBundle::OnPackProgress};
}

}
