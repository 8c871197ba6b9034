/*
 * Fills the settings from a JSON object, one member at a time. Load reads and parses the file,
 * ReadSetting picks the field by name, and the helpers turn names into enumeration values and
 * limit the device's fractions. Mistakes in a value travel as exceptions to Load, which logs them
 * and goes on with the next member.
 */
#include "engine/platform/DesktopSettings.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

namespace Corvane::Engine {
namespace {

using Json = nlohmann::json;

/// `names` lists the enumeration's values in order.
template <class E> E ReadChoice(const Json& value, std::initializer_list<std::string_view> names) {
    // The position in the list becomes the value: "Android" is at index 1, which is
    // PlatformKind::Android. A value that is not a string throws in get.
    const auto found = std::ranges::find(names, value.get<std::string>());
    if (found == names.end()) throw ArgumentError("expected one of {}", fmt::format("{}", fmt::join(names, ", ")));
    return E(found - names.begin());
}

SimulatedDevice ReadDevice(const Json& value) {
    // A missing key gives 0. The cap of 0.45 leaves at least a tenth of the screen between two
    // opposite insets, as 0.45 + 0.45 = 0.9.
    const auto fraction = [&](const char* key) { return std::clamp(value.value(key, 0.0f), 0.0f, 0.45f); };
    return {fraction("insetLeft"), fraction("insetRight"), fraction("insetTop"), fraction("insetBottom"),
            fraction("keyboardHeight")};
}

// Throws on an unknown name or a value of the wrong type, before the field is changed. Numbers out
// of range are limited instead: a serverTimeout of 0 becomes 0.1, and 500 becomes 120.
void ReadSetting(DesktopSettings& settings, const std::string& name, const Json& value) {
    if (name == "server")
        value.get_to(settings.server);
    else if (name == "roomServer")
        value.get_to(settings.roomServer);
    else if (name == "roomServers")
        value.get_to(settings.roomServers);
    else if (name == "serverCertificate")
        value.get_to(settings.serverCertificate);
    else if (name == "serverTimeout")
        settings.serverTimeout = std::clamp(value.get<float>(), 0.1f, 120.0f);
    else if (name == "platform")
        settings.platform = ReadChoice<PlatformKind>(value, {"Desktop", "Android", "IOS"});
    else if (name == "version")
        value.get_to(settings.version);
    else if (name == "osDescription")
        value.get_to(settings.osDescription);
    else if (name == "locale")
        value.get_to(settings.locale);
    else if (name == "reachability")
        settings.reachability = ReadChoice<Reachability>(value, {"NotReachable", "ViaCarrierData", "ViaLocalNetwork"});
    else if (name == "device")
        settings.device = ReadDevice(value);
    else if (name == "assetPackFolder")
        value.get_to(settings.assetPackFolder);
    else if (name == "allowCellularDownloads")
        settings.allowCellularDownloads = value.get<bool>();
    else
        throw ArgumentError("there is no such setting");
}

}

DesktopSettings& DesktopSettings::Current() {
    return Singleton<DesktopSettings>();
}

void DesktopSettings::Load(const std::filesystem::path& file) {
    const FileResult<std::string> text = ReadFile(file);
    if (!text) {
        if (!text.error().IsNotFound()) Log::Error(text.error().Message());
        return;
    }
    // Parses without exceptions and allows comments in the file. Malformed text yields a discarded
    // value, which is not an object and so ends in the error below.
    const Json stored = Json::parse(*text, nullptr, false, true);
    if (!stored.is_object()) return Log::Error("{} is not a JSON object", file.string());

    for (const auto& [name, value] : stored.items()) {
        // Caught per member, so one mistake doesn't cost the settings after it.
        try {
            ReadSetting(*this, name, value);
        } catch (const std::exception& error) {
            Log::Error("{}: \"{}\": {}", file.string(), name, error.what());
        }
    }
}

}
