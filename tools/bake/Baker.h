#pragma once

#include "tools/bake/ImportCache.h"
#include "tools/bake/source/Sources.h"

namespace Corvane::Bake {

struct BakeOptions {
    std::filesystem::path content, output;
    /// Empty to cache nothing.
    std::filesystem::path cache;
    /// Registers the classes that the content names, with each application that the bake starts.
    std::function<void()> registerTypes;
    Pipeline pipeline;
};

/// Turns a content folder into a data folder, then loads and checks all of it. Returns the mistakes, each once; the
/// data is fit to use only if there are none. No application may exist.
std::vector<std::string> BakeContent(const BakeOptions& options);

/// The assets of some of the sources' entries, in their order. Needs an application with the types registered.
std::deque<StoredAsset> ImportEntries(const Sources& sources, std::span<const SourceEntry> entries,
                                      const Pipeline& pipeline, const ImportCache& cache);

/// Loads the assets, scenes included, without bringing any to life, and runs their validation.
void ValidateAssets(std::span<const AssetEntry> entries);

}
