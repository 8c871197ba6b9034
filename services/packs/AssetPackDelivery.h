#pragma once

#include "engine/core/tasks/Task.h"

#include <filesystem>

namespace Corvane::Services {

using namespace Engine;

enum class AssetDeliveryStatus { Pending, Retrieving, Available, Failed, WaitingForWifi };
enum class AssetDeliveryErrorCode { NoError, PackUnavailable, NetworkError, InsufficientStorage };
enum class ConfirmationDialogResult { Unknown, Accepted, Denied };

std::string_view NameOf(AssetDeliveryStatus status);
std::string_view NameOf(AssetDeliveryErrorCode code);

/// One download, as it goes. Dropping it gives the download up.
struct AssetPackRequest : Object {
    bool IsDone() const { return status == AssetDeliveryStatus::Available || status == AssetDeliveryStatus::Failed; }

    AssetDeliveryStatus status = AssetDeliveryStatus::Pending;
    AssetDeliveryErrorCode error = AssetDeliveryErrorCode::NoError;
    /// 0..1.
    float downloadProgress = 0;
    /// Once available: a pack's folder, or a single bundle's file.
    std::filesystem::path location;
};

/// The store's delivery of content after installation. On a desktop the store is a folder, and a download copies from
/// it into "AssetPacks" of the data folder, obeying the reachability. What is up to date there is available offline.
class AssetPackDelivery : public Object {
public:
    static AssetPackDelivery& Instance();

    /// A pack of several bundles: the store's folder of that name.
    std::shared_ptr<AssetPackRequest> RetrieveAssetPack(const std::string& assetPackName);
    /// A pack that is one bundle.
    std::shared_ptr<AssetPackRequest> RetrieveAssetBundle(const std::string& assetBundleName);
    /// Once accepted, downloads no longer wait for Wi-Fi.
    Task<ConfirmationDialogResult> ShowCellularDataConfirmation();

    /// How much each download copies in a frame.
    size_t bytesPerFrame = 1 << 20;

private:
    std::shared_ptr<AssetPackRequest> Retrieve(const std::filesystem::path& name);
    Task<> Download(Ref<AssetPackRequest> request, std::filesystem::path name);

    bool mayUseCellularData = false;
};

}
