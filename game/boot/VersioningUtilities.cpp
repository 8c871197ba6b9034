/*
 * Compares the installed version with a minimum from the remote configuration and, when it is too
 * low, opens a message whose button leads to the store page. The remote values must have been
 * loaded before the check.
 */
#include "game/boot/VersioningUtilities.h"

#include "app/cloud/RCValue.h"
#include "app/config/EnvironmentService.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/windows/WindowService.h"

#include <charconv>

namespace Corvane::Project::VersioningUtilities {
namespace {

std::string MinimumVersion() {
    switch (Platform::Kind()) {
    case PlatformKind::IOS: return RCValue::ForcedMinVersionIOS().As<RCStringValue>()->Value();
    case PlatformKind::Android: return RCValue::ForcedMinVersionAndroid().As<RCStringValue>()->Value();
    case PlatformKind::Desktop: break;
    }
    // Desktop has no remote minimum; this value parses to 0, 0, 0, which an ordinary version
    // meets.
    return "0.0.0";
}

void OpenStorePage() {
    if (Platform::Kind() == PlatformKind::Desktop) return;
    const Ref<EnvironmentService> environment = Svc::Environment();
    const std::string& address =
        Platform::Kind() == PlatformKind::IOS ? environment->IosStoreUrl() : environment->AndroidStoreUrl();
    if (address.empty()) return Log::Error("The environment settings name no store page");
    Platform::OpenAddress(address);
}

}

// Each pass reads one number and then steps over the dot. "1.2.0" gives 1, 2, 0. Empty text, "1.",
// "1..2", "1.2b", negative numbers and numbers too large for an int all give none.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> numbers;
    for (const char* next = text.data();; ++next) {
        const auto [end, error] = std::from_chars(next, text.data() + text.size(), numbers.emplace_back());
        if (error != std::errc() || numbers.back() < 0) return std::nullopt;
        next = end;
        if (next == text.data() + text.size()) break;
        if (*next != '.') return std::nullopt;
    }
    if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
    return numbers;
}

bool ForceApplicationUpdateIfNeeded() {
    const std::string minimumText = MinimumVersion();
    const auto installed = ParseVersion(Platform::Version());
    const auto minimum = ParseVersion(minimumText);
    if (!installed || !minimum) {
        Log::Error("Cannot compare version \"{}\" with the minimum \"{}\"", Platform::Version(), minimumText);
        return false;
    }
    // Compares number by number, not as text, so 1.10 is higher than 1.9.
    if (*installed >= *minimum) return false;
    ShowForcedApplicationUpdateMessage();
    return true;
}

void ShowForcedApplicationUpdateMessage() {
    const auto context = GenericMessageConfig::ForcedApplicationUpdate()->GetMessageContext();
    context->SetCallback(GenericMessageButtonConfig::AppStore(), &OpenStorePage);
    Svc::Window()->Open(WindowID::GenericMessagePopup(), context);
}

}
