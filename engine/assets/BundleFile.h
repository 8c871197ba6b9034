#pragma once

#include "engine/core/reflection/Value.h"

#include <filesystem>
#include <fstream>

namespace Corvane::Engine {

/// A row of the table of assets.
struct AssetEntry {
    /// The two types that are no `Asset` class.
    static constexpr std::string_view TemplateType = "Template", SceneType = "Scene";

    std::string guid;
    /// Its content folder, its name, a dot, and its type in lower case: "kitchen/Tin.template".
    std::string path;
    /// The name of its class, "Template" or "Scene".
    std::string type;
    std::string bundle;

    /// The path without its type: "kitchen/Tin".
    std::string_view Stem() const { return std::string_view(path).substr(0, path.rfind('.')); }
    /// "Tin"
    std::string_view Name() const { return Stem().substr(Stem().rfind('/') + 1); }

    Value ToValue() const;
    static AssetEntry FromValue(const Value& value);
};

/// An asset as a bundle stores it.
struct StoredAsset {
    AssetEntry entry;
    Value fields;
    std::string payload;
};

/// A bundle on disk: a checksummed table of contents, and then each asset with a checksum of its own, so that opening
/// one reads only the table. Everything here throws `Error` for a file that is missing, cut short or altered.
class BundleFile {
public:
    static constexpr std::string_view Extension = ".assetbundle";

    explicit BundleFile(const std::filesystem::path& path);

    const std::string& Name() const { return name; }
    const std::vector<AssetEntry>& Entries() const { return entries; }
    StoredAsset Read(size_t index);

    /// The bytes of a bundle that holds these assets.
    static std::string Pack(std::string_view name, std::span<const StoredAsset* const> assets);

private:
    struct Extent {
        uint64_t offset, fieldsSize, payloadSize, checksum;
    };

    std::string ReadBytes(uint64_t offset, uint64_t size);

    std::ifstream file;
    uint64_t fileSize = 0;
    std::string name;
    std::vector<AssetEntry> entries;
    std::vector<Extent> extents;
};

}
