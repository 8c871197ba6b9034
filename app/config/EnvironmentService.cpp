/*
 * Reads the deployment's addresses from a JSON file in the content folder and serves them to the
 * application. `InitializeEnumerator` reads and parses the file in one go, without yielding, and
 * the getters then answer from the stored config.
 */
#include "app/config/EnvironmentService.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/core/json/JsonWrapper.h"

namespace Corvane::Project {

void EnvironmentConfig::Reflect(TypeBuilder<EnvironmentConfig>& type) {
    type.Field("deepLinkingBaseUrl", &EnvironmentConfig::deepLinkingBaseUrl)
        .Field("deepLinkingPathPrefix", &EnvironmentConfig::deepLinkingPathPrefix)
        .Field("iosStoreUrl", &EnvironmentConfig::iosStoreUrl)
        .Field("androidStoreUrl", &EnvironmentConfig::androidStoreUrl);
}

void EnvironmentService::Reflect(TypeBuilder<EnvironmentService>& type) {
    type.Base<Component>();
}

std::filesystem::path EnvironmentService::EnvironmentConfigLoadPath() {
    return Folders::Content() / ENVIRONMENT_CONFIG_FILE_NAME;
}

Steps EnvironmentService::InitializeEnumerator() {
    const FileResult<std::string> text = ReadFile(EnvironmentConfigLoadPath());
    // Parsed into a local first, so that a file that fails halfway cannot leave `config` partly
    // filled.
    EnvironmentConfig parsed;
    if (!text && text.error().IsNotFound()) {
        Log::Error("No Environment config file could be loaded from: {}", text.error().path.string());
    } else if (!text) {
        Log::Error("Error reading Environment config from disk: {}", text.error().Message());
    } else if (!JsonWrapper::TryFromJson(*text, parsed)) {
        Log::Error("Environment config could not be parsed.");
    } else {
        config = parsed;
        isLoaded = true;
    }
    co_return;
}

std::string EnvironmentService::DeepLinkingGameUrl() const {
    const std::string& base = config.deepLinkingBaseUrl;
    // A base that already ends in a slash is not given a second one, and an empty base leaves the
    // prefix alone.
    return base + (base.empty() || base.ends_with('/') ? "" : "/") + config.deepLinkingPathPrefix;
}

}
