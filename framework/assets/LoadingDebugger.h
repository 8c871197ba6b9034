#pragma once

#include <span>
#include <string>

/// A trace in the log of which bundles and scenes load, why, and how long they take. Off unless a developer sets it.
namespace Corvane::Framework::LoadingDebugger {

enum class LoadingType { AssetBundle, AssetBundleRoot, Scene, Screenshot };

struct LoadingEntry {
    /// The bundle that asked for this one; empty for a root.
    std::string reason;
    /// When the latest loads began, in real seconds.
    float startOfBundleAndDependencies = 0;
    float startOfBundle = 0;
};

void SetEnabled(bool enabled);
LoadingEntry& GetEntry(const std::string& name);

void ReportRootStart(const std::string& name, LoadingType type);
void ReportRootComplete(const std::string& name, LoadingType type);
/// `reasons` is the chain of bundles that led to this one, outermost first.
void ReportLoadStart(const std::string& name, std::span<const std::string> reasons, LoadingType type);
void ReportLoadComplete(const std::string& name, LoadingType type);
void ReportUnloadStart(const std::string& name, LoadingType type);
void ReportUnloadComplete(const std::string& name, LoadingType type);

}
