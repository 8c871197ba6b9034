/*
 * Reads the Android API level out of the operating system's description, turns it into a frame
 * rate cap and hands that to the shared display.
 */
#include "app/device/FramerateCapper.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"

#include <charconv>

namespace Corvane::Project {
namespace {

constexpr int LastSlowApiLevel = 30;
constexpr int SlowCap = 30;
constexpr int FullCap = 60;

int CapFor(std::string_view osDescription) {
    constexpr std::string_view Marker = "API-";
    const size_t found = osDescription.find(Marker);
    if (found == osDescription.npos) return FullCap;

    std::string_view digits = osDescription.substr(found + Marker.size());
    // Without a space, `find` gives `npos` and the whole rest is kept. "API-30 (x)" gives "30" and
    // so a cap of 30; "API-31" gives 60.
    digits = digits.substr(0, digits.find(' '));
    int level = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), level);
    // `from_chars` stops at the first character that is no digit, so "30b" is refused only by the
    // check on `end`.
    if (error != std::errc() || end != digits.end()) {
        Log::Error("Failed to determine android API level, therefore FPS cap will be set to 60.");
        return FullCap;
    }
    return level <= LastSlowApiLevel ? SlowCap : FullCap;
}

}

void FramerateCapper::SetFramerateCapBasedOnDevice() {
    SetFramerateCap(CapFor(Platform::OsDescription()));
}

void FramerateCapper::SetFramerateCap(int cap) {
    Singleton<Display>().targetFrameRate = cap;
    Singleton<Display>().SetVerticalSync(false);
}

}
