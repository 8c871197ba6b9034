#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/Object.h"

#include <vector>

namespace Corvane::Framework {

/// A vector whose storage goes back to a pool when it leaves its scope, so that a query made every frame allocates
/// nothing once it is warm. Main thread only.
///
///     auto hits = PoolList<RaycastHit>::Obtain(20);
template <class T> class PoolList : public std::vector<T> {
public:
    PoolList() = default;
    explicit PoolList(size_t capacity) { this->reserve(capacity); }
    PoolList(PoolList&&) = default;
    PoolList& operator=(PoolList&&) = default;
    ~PoolList() { Dispose(); }

    /// An empty list. One from the pool keeps the capacity it had.
    static PoolList Obtain(size_t capacity = 0) {
        if (lists->empty()) return PoolList(capacity);
        PoolList list;
        list.swap(lists->back());
        lists->pop_back();
        return list;
    }
    static PoolList ObtainLongTerm(size_t capacity = 0) { return Obtain(capacity); }

    /// Hands the storage back early, leaving the list empty.
    static void Release(PoolList& poolList) { poolList.Dispose(); }
    void Dispose() {
        this->clear();
        if (this->capacity() > 0 && lists.IfMade()) lists->emplace_back().swap(*this);
    }

private:
    static inline AppStatic<std::vector<std::vector<T>>> lists;
};

}
