/*
 * Keeps two parallel sequences in which `keys[i]` belongs to `values[i]`, so a change to one has
 * to be matched in the other. Lookups are a linear search by GUID. `operator[]`, `Add` and `Set`
 * throw on an empty key, while `TryGetValue`, `ContainsKey` and `Remove` accept one.
 */
#pragma once

#include "engine/core/reflection/ValueReader.h"
#include "framework/core/enums/Enum.h"

#include <deque>

namespace Corvane::Framework {

/// A value for each item, in the order they were added and compared by GUID. Content writes it as `{Lemon: 2, Mint:
/// 3}`.
template <class TKey, class TValue> class EnumItemMap {
public:
    static void Reflect(TypeBuilder<EnumItemMap>& type) {
        type.Field("keys", &EnumItemMap::keys).Field("values", &EnumItemMap::values);
        type.Parser([](ValueReader& reader, const Value& value, EnumItemMap& map) {
            map.Clear();
            if (!value.IsMap() && !value.IsNull()) value.location.Error("expected a map from items to values");
            for (const Value& entry : value.items) {
                const auto key = reader.Get<Ref<TKey>>(Value::Text(entry.key, entry.location));
                // A name that gives no item drops its whole entry, before either sequence grows,
                // so the two stay aligned.
                if (!key) continue;
                map.keys.push_back(key);
                map.values.push_back(reader.Get<TValue>(entry));
            }
            return true;
        });
    }

    virtual ~EnumItemMap() = default;

    /// `GetDefaultValue` for a key that is not there; nothing is added.
    TValue operator[](const Ref<TKey>& key) const { return TryGetValue(Present(key)).value_or(GetDefaultValue(key)); }
    std::optional<TValue> TryGetValue(const Ref<TKey>& key) const {
        return ContainsKey(key) ? std::optional(values[IndexOf(key)]) : std::nullopt;
    }
    // `IndexOf` gives `keys.size()` when nothing matches, which is 0 for an empty map.
    bool ContainsKey(const Ref<TKey>& key) const { return IndexOf(key) < keys.size(); }

    /// Throws when the key is there already.
    void Add(const Ref<TKey>& key, TValue value) {
        if (ContainsKey(Present(key))) throw ArgumentError("Duplicate key {}", key->Name());
        keys.push_back(key);
        values.push_back(std::move(value));
    }
    void Set(const Ref<TKey>& key, TValue value) {
        if (!ContainsKey(Present(key))) return Add(key, std::move(value));
        values[IndexOf(key)] = std::move(value);
    }
    bool Remove(const Ref<TKey>& key) {
        if (!ContainsKey(key)) return false;
        // The value goes first, since its position is found by searching `keys`, which must still
        // hold the key.
        values.erase(values.begin() + ptrdiff_t(IndexOf(key)));
        keys.erase(keys.begin() + ptrdiff_t(IndexOf(key)));
        return true;
    }
    void Clear() {
        keys.clear();
        values.clear();
    }

    int Count() const { return int(keys.size()); }
    const std::vector<Ref<TKey>>& Keys() const { return keys; }
    /// In the order of `Keys`.
    const std::deque<TValue>& Values() const { return values; }
    std::vector<std::pair<Ref<TKey>, TValue>> Pairs() const {
        std::vector<std::pair<Ref<TKey>, TValue>> pairs;
        for (size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(keys[i], values[i]);
        return pairs;
    }

    void OnBeforeStore() {
        // Two empty handles are equal, so each pass removes one entry with an empty key, until
        // none is left.
        while (Remove(nullptr)) {
        }
    }
    /// Outside text may hold lists of different lengths.
    void OnAfterLoad() { values.resize(keys.size()); }

protected:
    // `operator[]` calls this even when the key is found, as the argument of `value_or` is
    // evaluated first. An override should therefore be cheap and free of side effects. For a
    // number the result here is 0.
    virtual TValue GetDefaultValue(const Ref<TKey>& key) const { return {}; }

private:
    static const Ref<TKey>& Present(const Ref<TKey>& key) {
        if (!key) throw ArgumentError("Value cannot be null: key");
        return key;
    }
    size_t IndexOf(const Ref<TKey>& key) const {
        return size_t(std::ranges::find_if(keys, [&](const auto& other) { return EnumItem::Equals(other, key); }) -
                      keys.begin());
    }

    std::vector<Ref<TKey>> keys;
    // Unlike `std::vector<bool>`, a deque holds real elements when `TValue` is `bool`.
    std::deque<TValue> values;
};

}
