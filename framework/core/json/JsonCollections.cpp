/*
 * Reads JSON into lists, sets, maps and item sets through the untyped functions of ValueType. Each
 * element goes back into Read, so collections can nest. In lists, sets and maps a failed element
 * is noted in messages and the rest is still read, while ReadItemSet lets the failure through to
 * its caller.
 */
#include "framework/core/json/JsonReader.h"

#include "engine/core/Log.h"

namespace Corvane::Framework {
namespace {

const JsonValue::Array& Elements(const JsonValue& json) {
    if (!json.IsArray()) throw JsonMismatch("CollectionConverter", "Array", json);
    return json.AsArray();
}

}

void JsonReader::ReadList(const JsonValue& json, const ValueType& type, void* into) {
    size_t index = 0;
    for (const JsonValue& element : Elements(json)) {
        // index counts the elements read without failure. A list of two that gets three reads over
        // both and appends one; existing elements beyond the JSON's length stay.
        const size_t count = type.count(into);
        if (index == count) type.resize(into, count + 1);
        if (index == type.count(into)) return; // an array of a fixed size is full
        if (messages.Attempt([&] { Read(element, type.element(), type.at(into, index)); })) {
            ++index;
        } else {
            // Takes off an element that was added for the failed read. index stays, so the next
            // element uses that place.
            type.resize(into, count);
        }
    }
}

void JsonReader::ReadSet(const JsonValue& json, const ValueType& type, void* into) {
    const JsonValue::Array& elements = Elements(json);
    // Emptied only after Elements has accepted the JSON, so a mismatch leaves the set as it was.
    type.resize(into, 0);
    for (const JsonValue& element : elements) {
        type.key().withTemporary([&](void* key) {
            if (messages.Attempt([&] { Read(element, type.key(), key); })) type.insert(into, key);
        });
    }
}

// Takes an object, or an array of pairs with Key and Value. Entries whose keys the JSON does not
// name are not touched here.
void JsonReader::ReadMap(const JsonValue& json, const ValueType& type, void* into) {
    if (json.IsObject()) {
        for (const auto& [key, value] : json.AsObject()) {
            if (!JsonKeys::IsReserved(key)) messages.Attempt([&] { ReadMapEntry(key, value, type, into); });
        }
        return;
    }
    for (const JsonValue& pair : Elements(json)) {
        messages.Attempt([&] {
            if (!pair.Find("Key") || !pair.Find("Value")) throw JsonMismatch("DictionaryConverter", "a pair", pair);
            ReadMapEntry(*pair.Find("Key"), *pair.Find("Value"), type, into);
        });
    }
}

void JsonReader::ReadMapEntry(const JsonValue& keyJson, const JsonValue& value, const ValueType& type, void* into) {
    type.key().withTemporary([&](void* key) {
        Read(keyJson, type.key(), key);
        if (keyJson.IsNull() || (type.key().kind == ValueKind::Reference && !type.key().getObject(key))) {
            return Log::Error("Found null-key in dictionary {}", ShortTypeName(*type.id));
        }
        // A value is read afresh, not over the one that the key had.
        type.erase(into, key);
        try {
            Read(value, type.element(), type.insert(into, key));
        } catch (...) {
            // insert has already added the entry, so a failed value would leave a half-read one
            // behind. The key's former value is gone by then too.
            type.erase(into, key);
            throw;
        }
    });
}

void JsonReader::ReadItemSet(const JsonValue& json, Instance set) {
    if (!json.IsArray()) throw JsonError("Data is not a list");
    const auto items = set.type->FindField(set.object, "items");
    const ValueType& list = items.info->Type();
    items.info->Modify(items.object, [&](void* into) {
        list.resize(into, 0);
        for (const JsonValue& element : json.AsArray()) {
            list.element().withTemporary([&](void* item) {
                // Reading into a temporary before the list grows means that a failed element adds
                // nothing to it.
                Read(element, list.element(), item);
                const size_t count = list.count(into);
                list.resize(into, count + 1);
                list.element().setObject(list.at(into, count), list.element().getObject(item));
            });
        }
    });
}

}
