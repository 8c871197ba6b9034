#pragma once

#include "framework/core/json/JsonFormat.h"

#include <map>
#include <set>

namespace Corvane::Framework {

/// Writes one reflected value. What can't be written throws; a field that can't is left out with a message.
class JsonWriter {
public:
    explicit JsonWriter(JsonMessages& messages) : messages(messages) {}

    JsonValue WriteRoot(const ValueType& type, void* value);

private:
    using Identity = std::pair<void*, const TypeInfo*>;

    JsonValue Write(const ValueType& type, void* value);
    JsonValue WriteList(const ValueType& type, void* value);
    JsonValue WriteKeyed(const ValueType& type, void* value);
    JsonValue WriteReference(const TypeInfo* declared, Object* object);
    JsonValue WriteShared(Instance instance, const TypeInfo& declared, std::shared_ptr<void> owner);
    JsonValue WriteRecord(Instance instance);
    JsonValue WriteForm(Instance instance);
    JsonValue WriteItemSet(Instance set);

    JsonMessages& messages;
    int depth = 0;
    /// Every collection and shared object takes a number, whether or not it is reached again.
    int nextId = 0;
    std::map<Identity, int> ids;
    /// The objects that are reached more than once, and so need their "_id".
    std::set<int> referenced;
    /// Keeps a property's temporary result from handing its address on to another object.
    std::vector<std::shared_ptr<void>> owners;
};

}
