#pragma once

#include "engine/assets/Asset.h"

#include <map>
#include <vector>

namespace Corvane::Framework {

/// Groups of bundles that can be unloaded together. A built-in resource.
class AssetBundleTagDatabase : public Asset {
public:
    static void Reflect(TypeBuilder<AssetBundleTagDatabase>& type);

    static std::vector<std::string> Tags();
    /// Empty, with a warning, for an unknown tag.
    static std::vector<std::string> GetBundlesWithTag(const std::string& tag);

private:
    static std::map<std::string, std::vector<std::string>> Table();

    std::map<std::string, std::vector<std::string>> tagToBundleNames;
};

}
