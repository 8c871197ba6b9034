#pragma once

#include "engine/core/Log.h"

#include <string_view>
#include <utility>

namespace Corvane::Engine {

/// Runs an action as its scope is left, also by an exception. What the action throws is logged under `where`, as it
/// cannot leave a destructor.
///
///     const Finally restore([&, previous = camera->TargetTexture()] { camera->SetTargetTexture(previous); });
template <class Action> class Finally {
public:
    explicit Finally(Action action, std::string_view where = "tidying up") : action(std::move(action)), where(where) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { Log::Guarded(where, action); }

private:
    Action action;
    std::string_view where;
};

}
