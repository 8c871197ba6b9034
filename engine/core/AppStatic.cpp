#include "engine/core/AppStatic.h"

#include <vector>

namespace Corvane::Engine {
namespace {

std::vector<std::function<void()>> resets;

}

void AtApplicationEnd(std::function<void()> reset) {
    resets.push_back(std::move(reset));
}

void ResetAppStatics() {
    // A destructor may use another static, which then joins the list again.
    while (!resets.empty()) {
        const auto reset = std::move(resets.back());
        resets.pop_back();
        reset();
    }
}

}
