#pragma once

#include "app/hosting/HostedAssetBundle.h"
#include "app/hosting/PadAssetPack.h"
#include "engine/core/Subscription.h"

namespace Corvane::Project {

/// Where bundles get the delivery service's objects.
class IPadObjectProvider {
public:
    virtual ~IPadObjectProvider() = default;

    /// One for each name, kept for the whole run.
    virtual Ref<PadAssetPack> GetOrCreatePadAssetPack(const std::string& assetPackName) = 0;
    /// A new retrieval for each attempt.
    virtual Ref<Services::AssetPackRequest> GetOrCreatePlayAssetBundleRequest(const std::string& assetBundleName) = 0;
};

/// A bundle whose name has no "/": it is a pack by itself.
class PadSingleAssetBundle : public HostedAssetBundleBase {
public:
    PadSingleAssetBundle(std::string name, BundleRequest request, Ref<IPadObjectProvider> padObjectProvider)
        : HostedAssetBundleBase(std::move(name), std::move(request)), padObjectProvider(padObjectProvider) {}

private:
    Steps LoadEnumerator() override;
    void CleanUpPlatformSpecificObjects() override { playAssetBundleRequest = nullptr; }

    Ref<IPadObjectProvider> padObjectProvider;
    Ref<Services::AssetPackRequest> playAssetBundleRequest;
};

/// The bundle "P/R": the file R in the shared pack P.
class PadGroupedAssetBundle : public HostedAssetBundleBase {
public:
    PadGroupedAssetBundle(std::string name, BundleRequest request, Ref<IPadObjectProvider> padObjectProvider);

private:
    Steps LoadEnumerator() override;
    void CleanUpPlatformSpecificObjects() override;
    void FollowPack();
    void OnPackProgress(float progress) { Request().SetProgress(progress); }

    Ref<IPadObjectProvider> padObjectProvider;
    Ref<PadAssetPack> padAssetPack;
    Subscription packProgress;
    /// Empty when the name is malformed.
    std::string assetPackName;
    std::filesystem::path assetBundlePathInAssetPack;
};

}
