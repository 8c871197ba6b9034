#pragma once

#include "framework/core/json/EnumItemJsonConverter.h"
#include "framework/core/json/JsonFormat.h"

#include <map>

namespace Corvane::Framework {

/// Reads one JSON value into a reflected one. What does not fit throws; a member that doesn't is skipped with a
/// message. The text may come from anyone: it can make only registered records, and only so deep.
class JsonReader {
public:
    explicit JsonReader(JsonMessages& messages) : messages(messages) {}

    void Read(const JsonValue& json, const ValueType& type, void* into);
    /// Fills `existing`, which is of the class `actual` or else `declared`, or a new object. Both pointers have the
    /// address as `declared`.
    std::shared_ptr<void> ReadShared(const JsonValue& json, const TypeInfo& declared, std::shared_ptr<void> existing,
                                     Instance actual = {});

private:
    /// A value apart from its metadata.
    struct Parts {
        const JsonValue* content = nullptr;
        std::optional<std::string> reference, id, typeName;
    };
    struct Definition {
        /// A shared object, with the address as its own class.
        std::shared_ptr<void> object;
        const TypeInfo* type = nullptr;
        /// Or a value, of which a reference makes a copy.
        std::string text;
        const ValueType* valueType = nullptr;
    };

    static Parts Split(const JsonValue& json);
    const Definition& Referred(const std::string& id) const;
    /// Null when the name is to be ignored.
    const TypeInfo* NamedType(const Parts& parts, const TypeInfo& declared);

    void ReadContent(const JsonValue& json, const ValueType& type, void* into);
    void ReadCopy(const std::string& id, const ValueType& type, void* into);
    void ReadList(const JsonValue& json, const ValueType& type, void* into);
    void ReadSet(const JsonValue& json, const ValueType& type, void* into);
    void ReadMap(const JsonValue& json, const ValueType& type, void* into);
    void ReadMapEntry(const JsonValue& key, const JsonValue& value, const ValueType& type, void* into);
    void ReadReference(const JsonValue& json, const ValueType& type, void* into);
    void ReadRecord(const JsonValue& json, Instance into);
    void ReadForm(const JsonValue& json, Instance into);
    void ReadItemSet(const JsonValue& json, Instance set);

    JsonMessages& messages;
    EnumItemJsonConverter enumItems;
    std::map<std::string, Definition> definitions;
    int depth = 0;
    /// Copies of copies could otherwise make a short text fill the memory.
    size_t copyBudget = 1 << 20;
};

/// Reads a boolean, a number, a text or a member of an enumeration.
void ReadJsonScalar(const JsonValue& json, const ValueType& type, void* into);

}
