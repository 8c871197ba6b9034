/*
 * Delivers asset packs by copying them from a store folder into the data folder, a slice per turn.
 * Retrieve hands out a request at once, and Download then updates its status, progress and error
 * while PackCopy does the file work. Files that are already up to date are skipped, so a repeated
 * request finishes quickly and one that broke off resumes with the files still missing. On carrier
 * data the copy waits until ShowCellularDataConfirmation has allowed it.
 */
#include "services/packs/AssetPackDelivery.h"

#include "engine/core/AppStatic.h"
#include "engine/core/tasks/MainThread.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"

#include <fstream>

namespace Corvane::Services {
namespace {

namespace fs = std::filesystem;

fs::path StoreFolder() {
    const std::string& chosen = DesktopSettings::Current().assetPackFolder;
    return chosen.empty() ? Folders::Content() / "AssetBundles" : fs::path(chosen);
}

/// Copies the files of a pack that are missing or out of date, a little at a time. Throws when a file fails.
class PackCopy {
public:
    PackCopy(const fs::path& source, const fs::path& target) {
        // A pack may be a single file, such as a bundle, or a folder whose tree is kept below the
        // target.
        if (!fs::is_directory(source)) {
            AddIfStale(source, target);
            return;
        }
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (entry.is_regular_file()) AddIfStale(entry, target / entry.path().lexically_relative(source));
        }
    }

    bool IsDone() const { return files.empty(); }
    // With nothing to copy the total is 0, and 1 is given instead of dividing by it.
    float Progress() const { return totalBytes > 0 ? float(copiedBytes) / float(totalBytes) : 1; }

    // Copies one slice of the last file in the list; the streams stay open between calls. Call it
    // only while IsDone() is false, and with maxBytes above zero, or the end of the file is never
    // reached.
    void Advance(size_t maxBytes) {
        const auto [source, target] = files.back();
        // The data grows under another name, so a file under the target name is a finished one. A
        // ".part" left by a broken copy is overwritten from its start.
        const fs::path partial = target.string() + ".part";
        if (!input.is_open()) {
            fs::create_directories(target.parent_path());
            input.open(source, std::ios::binary);
            output.open(partial, std::ios::binary);
        }
        std::vector<char> chunk(maxBytes);
        const std::streamsize count = input.read(chunk.data(), std::ssize(chunk)).gcount();
        // Flushing brings out a full disk now and not at close. A short read at the end sets both
        // fail and eof, so only a failure without eof, such as a source that did not open, is an
        // error.
        if (!output.write(chunk.data(), count).flush() || (!input && !input.eof()))
            throw Error("Cannot copy {}", source.string());
        copiedBytes += count;
        // The end shows only when a read comes up short: with slices of 4 bytes, a file of 8 takes
        // three calls, reading 4, 4 and 0.
        if (!input.eof()) return;

        input.close();
        output.close();
        // AddIfStale compares this time, so without it the file would be copied again on each
        // request. It is set after closing, as a later write would change it, and before the
        // rename, so the target appears complete.
        fs::last_write_time(partial, fs::last_write_time(source));
        fs::rename(partial, target);
        files.pop_back();
    }

private:
    void AddIfStale(const fs::path& source, const fs::path& target) {
        const uintmax_t size = fs::file_size(source);
        if (fs::exists(target) && fs::file_size(target) == size &&
            fs::last_write_time(target) == fs::last_write_time(source))
            return;
        files.emplace_back(source, target);
        totalBytes += size;
    }

    std::vector<std::pair<fs::path, fs::path>> files;
    std::ifstream input;
    std::ofstream output;
    uintmax_t totalBytes = 0;
    uintmax_t copiedBytes = 0;
};

void Fail(AssetPackRequest& request, AssetDeliveryErrorCode error) {
    request.status = AssetDeliveryStatus::Failed;
    request.error = error;
}

}

std::string_view NameOf(AssetDeliveryStatus status) {
    // The order must match the enum, whose value is the index.
    constexpr std::string_view Names[] = {"Pending", "Retrieving", "Available", "Failed", "WaitingForWifi"};
    return Names[int(status)];
}

std::string_view NameOf(AssetDeliveryErrorCode code) {
    constexpr std::string_view Names[] = {"NoError", "PackUnavailable", "NetworkError", "InsufficientStorage"};
    return Names[int(code)];
}

AssetPackDelivery& AssetPackDelivery::Instance() {
    return Singleton<AssetPackDelivery>();
}

std::shared_ptr<AssetPackRequest> AssetPackDelivery::RetrieveAssetPack(const std::string& assetPackName) {
    return Retrieve(assetPackName);
}

std::shared_ptr<AssetPackRequest> AssetPackDelivery::RetrieveAssetBundle(const std::string& assetBundleName) {
    // Replaces an extension that is there and adds one otherwise: "ui" and "ui.bundle" both become
    // "ui.assetbundle".
    return Retrieve(fs::path(assetBundleName).replace_extension(".assetbundle"));
}

Task<ConfirmationDialogResult> AssetPackDelivery::ShowCellularDataConfirmation() {
    co_await NextTurn();
    const std::optional<bool> answer = DesktopSettings::Current().allowCellularDownloads;
    // Without a choice in the settings, the permission stays as it was.
    if (!answer) co_return ConfirmationDialogResult::Unknown;
    mayUseCellularData = *answer;
    co_return *answer ? ConfirmationDialogResult::Accepted : ConfirmationDialogResult::Denied;
}

std::shared_ptr<AssetPackRequest> AssetPackDelivery::Retrieve(const fs::path& name) {
    const auto request = std::make_shared<AssetPackRequest>();
    request->location = Folders::Data() / "AssetPacks" / name;
    Ignore(Download(request, name), "the request tells how it ended");
    return request;
}

Task<> AssetPackDelivery::Download(Ref<AssetPackRequest> request, fs::path name) {
    co_await NextTurn();
    if (!request) co_return;
    // Names come from a downloaded manifest, and must not lead out of either folder.
    const bool isPlainName = !name.empty() && !name.has_parent_path() && name != "..";
    // The error_code overload reports a store folder that cannot be read as a missing pack instead
    // of throwing.
    if (std::error_code ignored; !isPlainName || !fs::exists(StoreFolder() / name, ignored)) {
        co_return Fail(*request, AssetDeliveryErrorCode::PackUnavailable);
    }

    try {
        PackCopy copy(StoreFolder() / name, request->location);
        while (!copy.IsDone()) {
            const Reachability reachability = Platform::InternetReachability();
            if (reachability == Reachability::NotReachable)
                co_return Fail(*request, AssetDeliveryErrorCode::NetworkError);
            // Worked out anew on each pass, so a waiting download goes on by itself once
            // permission is given or the connection changes.
            const bool mustWait = reachability == Reachability::ViaCarrierData && !mayUseCellularData;
            request->status = mustWait ? AssetDeliveryStatus::WaitingForWifi : AssetDeliveryStatus::Retrieving;
            if (!mustWait) copy.Advance(bytesPerFrame);
            request->downloadProgress = copy.Progress();
            co_await NextTurn();
            // The request may have gone during the turn, so it is tested before the next pass
            // writes to it.
            if (!request) co_return;
        }
    } catch (const std::runtime_error&) {
        // filesystem_error is a runtime_error too, so a failed scan, folder creation or rename
        // also ends here.
        co_return Fail(*request, AssetDeliveryErrorCode::InsufficientStorage);
    }
    request->downloadProgress = 1;
    request->status = AssetDeliveryStatus::Available;
}

}
