/*
 * Builds the paths of bundles and their manifests from bundle names, under a given root or by
 * default the AssetBundles folder of the content.
 */
#pragma once

#include "engine/platform/Folders.h"

#include <string>

/// Where bundle files are. The extension replaces any that the name's last element has.
namespace Corvane::Framework::AssetBundlePaths {

inline constexpr std::string_view ASSET_BUNDLE_EXTENSION = ".assetbundle";
inline constexpr std::string_view MANIFEST_EXTENSION = ".assetbundle.manifest";
/// The bundle that holds the manifest.
inline constexpr std::string_view ManifestName = "manifest";

inline std::filesystem::path AssetBundleRootPath() {
    return Engine::Folders::Content() / "AssetBundles";
}

// With "ui/icons" this gives root/ui/icons.assetbundle. Names that differ only after the last dot,
// such as "icons.a" and "icons.b", share one path, and an absolute name discards the root.
inline std::filesystem::path GetAssetBundlePath(const std::filesystem::path& root, std::string_view assetBundleName) {
    return (root / assetBundleName).replace_extension(ASSET_BUNDLE_EXTENSION);
}

inline std::filesystem::path GetAssetBundlePath(std::string_view assetBundleName) {
    return GetAssetBundlePath(AssetBundleRootPath(), assetBundleName);
}

inline std::filesystem::path GetAssetBundleManifestPath(const std::filesystem::path& root,
                                                        std::string_view assetBundleName) {
    return (root / assetBundleName).replace_extension(MANIFEST_EXTENSION);
}

inline std::filesystem::path GetAssetBundleManifestPath(std::string_view assetBundleName) {
    return GetAssetBundleManifestPath(AssetBundleRootPath(), assetBundleName);
}

// Ends in manifest.assetbundle, not .assetbundle.manifest, because the manifest is itself stored
// in a bundle.
inline std::filesystem::path ManifestPath() {
    return GetAssetBundlePath(ManifestName);
}

}
