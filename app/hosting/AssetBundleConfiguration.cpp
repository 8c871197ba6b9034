/*
 * Keeps the choice of bundle source in a JSON file in the content folder and turns that choice
 * into a loader. Reading and writing share one path and one reflected field.
 */
#include "app/hosting/AssetBundleConfiguration.h"

#include "app/hosting/PadAssetBundleLoader.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/assets/loaders/DefaultAssetBundleLoader.h"
#include "framework/core/json/JsonWrapper.h"

namespace Corvane::Project {

std::string_view NameOf(AssetBundleLocationType locationType) {
    // The value is the index, so the names must stay in the order of the enumerators: `Url` is 3.
    // A value of 4 gives "Unknown", and so does a negative one, which becomes huge as a `size_t`.
    constexpr std::string_view Names[] = {"Local", "AndroidPlayAssetDelivery", "iOsOnDemandResources", "Url"};
    return size_t(locationType) < std::size(Names) ? Names[size_t(locationType)] : "Unknown";
}

void AssetBundleConfiguration::Reflect(TypeBuilder<AssetBundleConfiguration>& type) {
    type.Field("locationType", &AssetBundleConfiguration::locationType);
}

std::filesystem::path AssetBundleConfiguration::SaveFilePath() {
    return Folders::Content() / SAVE_FILE_NAME;
}

std::optional<AssetBundleConfiguration> AssetBundleConfiguration::Load() {
    const FileResult<std::string> text = ReadFile(SaveFilePath());
    // A missing file is an ordinary case and is not logged; both cases return none below.
    if (!text && !text.error().IsNotFound())
        Log::Error("Error reading AssetBundle config from disk: {}", text.error().Message());
    AssetBundleConfiguration configuration;
    if (!text || !JsonWrapper::TryFromJson(*text, configuration)) return std::nullopt;
    return configuration;
}

void AssetBundleConfiguration::Save() const {
    const std::optional<std::string> json = JsonWrapper::ToJson(*this, true);
    // When the conversion fails, nothing is written and an existing file keeps its content.
    if (!json) return;
    const FileResult<> saved = WriteFileSafely(SaveFilePath(), *json);
    if (!saved) Log::Error("Error writing AssetBundleConfig: {}", saved.error().Message());
}

std::shared_ptr<IAssetBundleLoader> AssetBundleConfiguration::CreateAssetBundleLoader() const {
    if (locationType != AssetBundleLocationType::AndroidPlayAssetDelivery)
        return std::make_shared<DefaultAssetBundleLoader>();
    Log::Info("[Content Hosting] created PadAssetBundleLoader");
    return std::make_shared<PadAssetBundleLoader>();
}

}
