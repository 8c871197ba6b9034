#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Project {

/// A grid whose filled cells are to be split into islands.
class ICCLProvider {
public:
    virtual ~ICCLProvider() = default;
    virtual int GridWidth() const = 0;
    virtual int GridHeight() const = 0;
    /// Asked only inside the grid.
    virtual bool GetGridValue(int x, int y) const = 0;
};

/// A provisional label, and its place in a tree of labels that turned out to be one.
class CCLLabel {
public:
    explicit CCLLabel(int index) : Index(index), Root(this) {}
    /// Shortens the way up for every label on it.
    CCLLabel* GetRoot();
    bool operator==(const CCLLabel& other) const { return Index == other.Index; }

    int Index;
    CCLLabel* Root;
};

/// The islands of a grid: filled cells that touch by an edge or a corner.
class CCL {
public:
    /// An island's cells, in row order.
    using Island = std::vector<Vector2Int>;

    /// Keyed by their root labels, in the order of their first cells.
    struct Islands {
        std::vector<int> keys;
        /// In the order of `keys`.
        std::vector<Island> cells;

        size_t size() const { return keys.size(); }
        bool empty() const { return keys.empty(); }
        /// Throws for a key that names no island.
        const Island& operator[](int key) const {
            const auto found = std::ranges::find(keys, key);
            if (found == keys.end()) throw std::out_of_range("no island has that key");
            return cells[size_t(found - keys.begin())];
        }
    };

    explicit CCL(const ICCLProvider& provider) : provider(&provider) {}

    /// Reads the grid afresh each time.
    Islands Find();

private:
    int& Label(int x, int y) { return labelBoard[size_t(x) + size_t(y) * size_t(width)]; }

    const ICCLProvider* provider;
    std::vector<int> labelBoard;
    int width = 0, height = 0;
};

}
