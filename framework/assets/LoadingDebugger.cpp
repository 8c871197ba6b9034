/*
 * Times loads and writes them to the log, with its state in one trace keyed by name. Root reports
 * time a bundle with its dependencies, load reports a single one. A root or load start stores the
 * time that the matching completion subtracts, so it must come first and under the same name.
 * While tracing is off, the reports return before they touch an entry.
 */
#include "framework/assets/LoadingDebugger.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <map>

namespace Corvane::Framework::LoadingDebugger {
namespace {

using namespace Engine;

struct Trace {
    bool enabled = false;
    std::map<std::string, LoadingEntry> entries;
    float totalLoadingDuration = 0;
};

AppStatic<Trace> trace;

std::string Label(const std::string& name, LoadingType type, std::string_view separator = " ") {
    // Both tables are indexed by the value of LoadingType, so their order must follow the enum's,
    // and a new type needs an entry in each.
    constexpr std::string_view Texts[] = {"asset bundle", "asset bundle root", "scene", "screenshot"};
    constexpr std::string_view Colors[] = {"#FFFF00", "#FF00FF", "#00FF00", "#FFFFFF"};
    return fmt::format("{}{}<color={}>{}</color>", Texts[int(type)], separator, Colors[int(type)], name);
}

}

void SetEnabled(bool enabled) {
    trace->enabled = enabled;
}

LoadingEntry& GetEntry(const std::string& name) {
    // An unknown name gets an empty entry, whether or not tracing is on. The reference stays valid
    // as other names are added, since a map does not move its elements.
    return trace->entries[name];
}

void ReportRootStart(const std::string& name, LoadingType type) {
    if (!trace->enabled) return;
    GetEntry(name).startOfBundleAndDependencies = Time::RealSinceStartup();
    Log::Info("Start loading {}", Label(name, type, ": "));
}

void ReportRootComplete(const std::string& name, LoadingType type) {
    if (!trace->enabled) return;
    const float seconds = Time::RealSinceStartup() - GetEntry(name).startOfBundleAndDependencies;
    // Roots that load at the same time each add their full duration: two that run side by side for
    // 2 seconds add 4.
    trace->totalLoadingDuration += seconds;
    Log::Info("Done loading {} in {:.3f} seconds (total: {:.3f})", Label(name, type, ": "), seconds,
              trace->totalLoadingDuration);
}

void ReportLoadStart(const std::string& name, std::span<const std::string> reasons, LoadingType type) {
    if (!trace->enabled) return;
    const std::string chain = fmt::format("{}", fmt::join(reasons, ", "));
    Log::Info("Loading {}\nReason: {}", Label(name, type), chain);
    if (name.find("forbidden") != name.npos)
        Log::Error("FORBIDDEN ASSET BUNDLE IS LOADING: {}\nReason: {}", name, chain);
    // The chain ends with the bundle itself, so the one before it did the asking: for A, B, C the
    // reason for C is B. An existing entry keeps its first reason, while the start time below is
    // renewed.
    trace->entries.try_emplace(name, LoadingEntry{reasons.size() > 1 ? reasons[reasons.size() - 2] : ""});
    GetEntry(name).startOfBundle = Time::RealSinceStartup();
}

void ReportLoadComplete(const std::string& name, LoadingType type) {
    if (!trace->enabled) return;
    Log::Info("Done loading {} in {:.3f} seconds", Label(name, type),
              Time::RealSinceStartup() - GetEntry(name).startOfBundle);
}

void ReportUnloadStart(const std::string& name, LoadingType type) {
    if (trace->enabled) Log::Info("Unloading {}", Label(name, type));
}

void ReportUnloadComplete(const std::string& name, LoadingType type) {
    if (trace->enabled) Log::Info("Done unloading {}", Label(name, type));
}

}
