#include "game/minigames/painting/cutting/CCL.h"

#include <deque>

namespace Corvane::Project {

CCLLabel* CCLLabel::GetRoot() {
    CCLLabel* root = this;
    while (root->Root != root) root = root->Root;
    for (CCLLabel* label = this; label != root;) label = std::exchange(label->Root, root);
    return root;
}

CCL::Islands CCL::Find() {
    width = std::max(provider->GridWidth(), 0);
    height = std::max(provider->GridHeight(), 0);
    labelBoard.assign(size_t(width) * size_t(height), 0);
    // A deque keeps the labels where they are as it grows.
    std::deque<CCLLabel> labels;
    const auto labelOf = [&](int number) -> CCLLabel& { return labels[size_t(number) - 1]; };

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!provider->GetGridValue(x, y)) continue;
            std::array<int, 4> neighbours{};
            int found = 0;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
                    const int number = Label(nx, ny);
                    if (number == 0 || std::find(neighbours.begin(), neighbours.begin() + found, number) !=
                                           neighbours.begin() + found)
                        continue;
                    // Only the four cells before this one in scan order can have been labelled yet.
                    neighbours[size_t(found++)] = number;
                }
            }
            if (found == 0) {
                labels.emplace_back(int(labels.size()) + 1);
                Label(x, y) = labels.back().Index;
                continue;
            }
            CCLLabel* root = labelOf(neighbours[0]).GetRoot();
            for (int i = 1; i < found; ++i) {
                CCLLabel* other = labelOf(neighbours[size_t(i)]).GetRoot();
                if (other != root) other->Root = root;
            }
            Label(x, y) = neighbours[0];
        }
    }

    Islands islands;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int number = Label(x, y);
            if (number == 0) continue;
            const int key = labelOf(number).GetRoot()->Index;
            const auto [entry, isNew] = islands.cells.try_emplace(key);
            if (isNew) islands.keys.push_back(key);
            entry->second.push_back({x, y});
        }
    }
    return islands;
}

}
