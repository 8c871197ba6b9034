#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Corvane::Services {

struct AnalyticsEvent {
    using Value = std::variant<std::string, int64_t, bool>;

    /// Replaces the key's earlier value.
    void Set(const std::string& key, Value value) { parameters[key] = std::move(value); }

    std::string name;
    std::map<std::string, Value> parameters;
};

/// Records events as lines of JSON in a local file of bounded size. Nothing leaves the machine.
class AnalyticsClient {
public:
    static AnalyticsClient& Instance();
    static std::filesystem::path FilePath();

    /// The user id is recorded only with both kinds of consent.
    void SetConsent(bool toUsePersonalData, bool toExportPersonalData) {
        hasConsent = toUsePersonalData && toExportPersonalData;
    }
    /// 0 is development, 1 production.
    void SetEnvironment(int key) { environment = key; }

    void Start(std::string userId) { user = std::move(userId); }
    void Stop() { user.reset(); }
    bool IsStarted() const { return user.has_value(); }

    /// Does nothing while stopped. Throws when the file cannot be written.
    void Record(const AnalyticsEvent& event) const;

private:
    std::optional<std::string> user;
    int environment = 0;
    bool hasConsent = false;
};

}
