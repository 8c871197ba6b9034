#pragma once

#include "tools/bake/Importer.h"

namespace Corvane::Bake {

/// Keeps the results of slow importers in files named after everything they depend on, so checkouts can share them.
class ImportCache {
public:
    /// With an empty `folder` nothing is kept. `cachedBy` paths are relative to `sourceRoot`.
    ImportCache(std::filesystem::path folder, const std::filesystem::path& sourceRoot,
                std::span<const Importer> importers);

    /// Fills in the import's assets if they are known. Like `Store`, it may run on any thread.
    bool Restore(Import& import) const;
    void Store(const Import& import, const std::filesystem::path& file) const;
    /// Empty for a kind that is not cached. Ask before the importer changes the body.
    std::filesystem::path FileOf(const Import& import) const;

    /// Removes results that no bake has used for a month.
    void Prune() const;

private:
    std::filesystem::path folder;
    std::map<std::string, uint64_t> codeHashes;
};

}
