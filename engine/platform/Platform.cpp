/*
 * Answers questions about the device and passes addresses in and out of the application. The facts
 * come from the current `DesktopSettings`, so a simulated device can replace them, with the
 * build's version and the network interfaces as fallbacks. Opened and received addresses travel
 * through two signals in one shared `Addresses`, next to the link that started the application.
 * Nothing here launches a handler: `OpenAddress` only raises the signal that `AddressOpened` hands
 * out.
 */
#include "engine/platform/Platform.h"

#include "engine/core/AppStatic.h"

#include <ifaddrs.h>
#include <malloc.h>
#include <net/if.h>

namespace Corvane::Engine {
namespace {

struct Addresses {
    std::string launch;
    Signal<const std::string&> opened;
    Signal<const std::string&> received;
};

AppStatic<Addresses> addresses;

// True as soon as one interface besides loopback is running. If the list cannot be had, the answer
// is also true, so a failed query does not report the device as offline.
bool HasNetworkInterface() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return true;
    // Frees the list on both ways out of the loop.
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        if ((entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK)) return true;
    }
    return false;
}

bool IsOnThisMachine(std::string_view server) {
    // The "://" ties the match to the start of the host, so the same words later in a path do not
    // count.
    return server.find("://127.") != server.npos || server.find("://localhost") != server.npos;
}

}

PlatformKind Platform::Kind() {
    return DesktopSettings::Current().platform;
}

std::string Platform::Version() {
    const std::string& simulated = DesktopSettings::Current().version;
    return simulated.empty() ? CREMIO_VERSION : simulated;
}

std::string Platform::OsDescription() {
    return DesktopSettings::Current().osDescription;
}

SystemLocale Platform::Locale() {
    const std::string& full = DesktopSettings::Current().locale;
    // Cuts the encoding and modifier: "pt_BR.UTF-8" becomes "pt_BR" and then {"pt", "BR"}, while
    // "de" gives {"de", ""}. "C.UTF-8" is cut to "C" and so counts as US English.
    const std::string name = full.substr(0, full.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};
    const size_t separator = name.find_first_of("_-");
    return {name.substr(0, separator), separator == name.npos ? "" : name.substr(separator + 1)};
}

Reachability Platform::InternetReachability() {
    const DesktopSettings& settings = DesktopSettings::Current();
    // A simulated reachability wins over anything found on the machine. Without one, a server on
    // this machine counts as reachable even with no network up.
    if (settings.reachability) return *settings.reachability;
    return IsOnThisMachine(settings.server) || HasNetworkInterface() ? Reachability::ViaLocalNetwork
                                                                     : Reachability::NotReachable;
}

void Platform::OpenAddress(const std::string& address) {
    addresses->opened(address);
}

std::string Platform::FileAddress(const std::filesystem::path& file) {
    constexpr std::string_view Plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/";
    std::string address = "file://";
    // Normalizing works on the text alone, so the file need not exist.
    for (const char c : std::filesystem::absolute(file).lexically_normal().string()) {
        if (Plain.find(c) != Plain.npos) {
            address += c;
        } else {
            // A plain `char` may be negative, hence the cast: the two UTF-8 bytes of "é" become
            // "%C3%A9", and a space "%20".
            address += fmt::format("%{:02X}", uint8_t(c));
        }
    }
    return address;
}

Signal<const std::string&>& Platform::AddressOpened() {
    return addresses->opened;
}

const std::string& Platform::LaunchAddress() {
    return addresses->launch;
}

void Platform::SetLaunchAddress(std::string address) {
    addresses->launch = std::move(address);
}

Signal<const std::string&>& Platform::LinkReceived() {
    return addresses->received;
}

void Platform::ReturnFreedMemory() {
    // The 0 asks for no spare room to be kept at the top of the heap.
    malloc_trim(0);
}

}
