#pragma once

#include "engine/core/Steps.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>

namespace Corvane::Project {

/// What "Environment.json" holds.
struct EnvironmentConfig {
    static void Reflect(TypeBuilder<EnvironmentConfig>& type);

    /// Scheme and host of the game's links.
    std::string deepLinkingBaseUrl;
    std::string deepLinkingPathPrefix;
    std::string iosStoreUrl;
    std::string androidStoreUrl;
};

/// The addresses that differ between deployments. All read as empty while the file is not loaded.
class EnvironmentService : public Component {
public:
    static constexpr std::string_view ENVIRONMENT_CONFIG_FILE_NAME = "Environment.json";

    static void Reflect(TypeBuilder<EnvironmentService>& type);
    static std::filesystem::path EnvironmentConfigLoadPath();

    /// Reads the file. A failure is logged.
    Steps InitializeEnumerator();
    bool IsLoaded() const { return isLoaded; }

    const std::string& DeepLinkingPathPrefix() const { return config.deepLinkingPathPrefix; }
    /// The base address and the prefix.
    std::string DeepLinkingGameUrl() const;
    const std::string& IosStoreUrl() const { return config.iosStoreUrl; }
    const std::string& AndroidStoreUrl() const { return config.androidStoreUrl; }

private:
    EnvironmentConfig config;
    bool isLoaded = false;
};

}
