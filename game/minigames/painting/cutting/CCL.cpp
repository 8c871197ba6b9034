#include "game/minigames/painting/cutting/CCL.h"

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
    // A cell gets a label of its own only when none of the four before it has one, so this many can never move.
    std::vector<CCLLabel> labels;
    labels.reserve(size_t((width + 1) / 2) * size_t((height + 1) / 2) + 1);
    const auto labelOf = [&](int number) -> CCLLabel& { return labels[size_t(number) - 1]; };

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!provider->GetGridValue(x, y)) continue;
            // Of the 3 x 3 block, in scan order only the row above and the cell to the left can have a label yet.
            std::array<int, 4> neighbours{};
            int found = 0;
            const auto collect = [&](int nx, int ny) {
                if (nx < 0 || nx >= width || ny < 0) return;
                const int number = Label(nx, ny);
                if (number == 0) return;
                for (int i = 0; i < found; ++i) {
                    if (neighbours[size_t(i)] == number) return;
                }
                neighbours[size_t(found++)] = number;
            };
            collect(x - 1, y - 1);
            collect(x, y - 1);
            collect(x + 1, y - 1);
            collect(x - 1, y);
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

    // Each root's place in the list, and how many cells it will hold, so that every list is made once.
    std::vector<int> placeOfRoot(labels.size() + 1, -1);
    std::vector<size_t> counts;
    Islands islands;
    for (int& number : labelBoard) {
        if (number == 0) continue;
        number = labelOf(number).GetRoot()->Index;
        int& place = placeOfRoot[size_t(number)];
        if (place < 0) {
            place = int(counts.size());
            counts.push_back(0);
        }
        ++counts[size_t(place)];
    }
    islands.keys.resize(counts.size());
    islands.cells.resize(counts.size());
    for (size_t key = 1; key < placeOfRoot.size(); ++key) {
        if (placeOfRoot[key] < 0) continue;
        islands.keys[size_t(placeOfRoot[key])] = int(key);
        islands.cells[size_t(placeOfRoot[key])].reserve(counts[size_t(placeOfRoot[key])]);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (const int key = Label(x, y)) islands.cells[size_t(placeOfRoot[size_t(key)])].push_back({x, y});
        }
    }
    return islands;
}

}
