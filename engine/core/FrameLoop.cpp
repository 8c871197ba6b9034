/*
 * Keeps one list of callbacks for each phase, sorted by order, and calls them in turn when that
 * phase runs.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

#include <map>

namespace Corvane::Engine {
namespace {

// A multimap keeps its iterators when a running system adds another.
AppStatic<std::array<std::multimap<int, Action<>>, size_t(Phase::End) + 1>> phases;

}

void FrameLoop::Add(Phase phase, Action<> system, int order) {
    (*phases)[size_t(phase)].emplace(order, std::move(system));
}

void FrameLoop::Run(Phase phase) {
    auto& systems = (*phases)[size_t(phase)];
    for (const auto& [order, system] : systems) Log::Guarded("a frame system", system);
    // Dead entries go only after the loop, because a system may destroy its own target while its
    // entry is still being iterated.
    std::erase_if(systems, [](const auto& entry) { return !entry.second; });
}

}
