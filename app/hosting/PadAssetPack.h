#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "services/packs/AssetPackDelivery.h"

namespace Corvane::Project {

/// A pack stays `Remote` while it downloads.
enum class PadAssetPackState { Remote, Loading, Loaded, Error };

/// The download of a pack that several bundles share. Yielding it waits until it is `Loaded` or in `Error`.
class PadAssetPack : public Object, public Wait {
public:
    /// Real seconds.
    static constexpr float RETRY_DELAY = 1;
    /// Counted over the whole run: once they are used up, each `Load` makes one attempt.
    static constexpr int MAX_ATTEMPT_COUNT = 3;

    explicit PadAssetPack(std::string name) : name(std::move(name)) {}

    /// Starts the download afresh, unless the pack is loaded.
    void Load();
    bool KeepWaiting() override { return state != PadAssetPackState::Loaded && state != PadAssetPackState::Error; }
    /// Where a bundle of the delivered pack is; none before delivery.
    std::optional<std::filesystem::path> LocateAssetBundle(const std::filesystem::path& assetBundlePath) const;

    const std::string& Name() const { return name; }
    PadAssetPackState State() const { return state; }
    /// The last failure's message.
    const std::string& Error() const { return error; }
    float Progress() const { return progress; }

    SafeEvent<float> ProgressEvent;

private:
    Steps Download();
    /// False, with the pack in `Error`, when no attempt is left.
    bool PrepareRetry(const std::string& message);
    void SetProgress(float value);

    std::string name;
    PadAssetPackState state = PadAssetPackState::Remote;
    std::string error;
    Routine loadRoutine;
    std::shared_ptr<Services::AssetPackRequest> playAssetPackRequest;
    int attemptCount = 0;
    float progress = 0;
};

}
