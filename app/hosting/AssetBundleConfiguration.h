#pragma once

#include "framework/assets/loaders/IAssetBundleLoader.h"

#include <filesystem>

namespace Corvane::Project {

/// Only the store's asset packs have a loader of their own; the others are served as local files.
enum class AssetBundleLocationType { Local, AndroidPlayAssetDelivery, iOsOnDemandResources, Url };

std::string_view NameOf(AssetBundleLocationType locationType);

/// Where this build's bundles come from.
struct AssetBundleConfiguration {
    static constexpr std::string_view SAVE_FILE_NAME = "AssetBundleConfig.json";

    static void Reflect(TypeBuilder<AssetBundleConfiguration>& type);
    static std::filesystem::path SaveFilePath();

    /// None if the file is missing or, with an error logged, unusable.
    static std::optional<AssetBundleConfiguration> Load();
    /// For whoever packages a build.
    void Save() const;

    std::shared_ptr<IAssetBundleLoader> CreateAssetBundleLoader() const;

    AssetBundleLocationType locationType = AssetBundleLocationType::Local;
};

}
