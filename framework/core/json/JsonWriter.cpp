/*
 * Builds the JSON tree of a reflected value, in a form that JsonReader takes back. Write goes down
 * by kind, and records pass through WriteRecord for their hooks and WriteForm for their layout. A
 * shared object is written in full where it is first met and as a reference after that, which
 * relies on the ids, owners and counter that one writer keeps for the whole tree. WriteRoot then
 * removes the metadata that turned out not to be needed, so it is the entry to use.
 */
#include "framework/core/json/JsonWriter.h"

#include "engine/core/Reflection.h"
#include "engine/core/reflection/DataTypes.h"
#include "framework/core/enums/EnumItemSet.h"
#include "framework/core/json/EnumItemJsonConverter.h"

namespace Corvane::Framework {
namespace {

using ValueTypes::As;

void AddMetadata(JsonValue& json, const char* key, std::string text) {
    // Metadata needs an object to sit in, so a text or an array is first wrapped under the content
    // key. A second call finds that wrapper and just adds its entry.
    if (!json.IsObject()) json = JsonValue::Object{{JsonKeys::Content, std::move(json)}};
    json.Set(key, std::move(text));
}

/// Whether an object is reached again is known only at the end, so each is written with its id, and those that are not
/// needed are taken out here.
void DropUnusedIds(JsonValue& json, const std::set<int>& referenced) {
    if (const JsonValue* id = json.Find(JsonKeys::Id); id && !referenced.contains(std::stoi(id->AsString()))) {
        json.Remove(JsonKeys::Id);
        // The content is looked up after the removal, which shifts the entries.
        JsonValue* content = json.Find(JsonKeys::Content);
        // The wrapper goes only if nothing but the content is left; a type name still needs it.
        // The content is moved into a temporary first, because assigning to `json` destroys the
        // object that holds it.
        if (content && json.AsObject().size() == 1) json = JsonValue(std::move(*content));
    }
    if (json.IsArray()) {
        for (JsonValue& element : json.AsArray()) DropUnusedIds(element, referenced);
    } else if (json.IsObject()) {
        for (JsonValue::Entry& entry : json.AsObject()) DropUnusedIds(entry.value, referenced);
    }
}

// With the flags A = 1 and B = 2, the value 3 gives "A,B". The value 5 gives the number 5, since
// the names cover only 1.
JsonValue WriteEnum(const EnumInfo& enumeration, int64_t value) {
    std::vector<std::string_view> names;
    int64_t named = 0;
    for (const EnumInfo::Entry& entry : enumeration.entries) {
        // A zero entry would match every value, so it is left to the comparison below, which takes
        // it only when the value is 0.
        const bool isSet = enumeration.isFlags && entry.value != 0 && (value & entry.value) == entry.value;
        if (!isSet && entry.value != value) continue;
        names.push_back(entry.name);
        named |= entry.value;
    }
    // What has no name is written as a number, which reads back too.
    if (named != value || (names.empty() && !enumeration.isFlags)) return value;
    return fmt::format("{}", fmt::join(names, ","));
}

}

JsonValue JsonWriter::WriteRoot(const ValueType& type, void* value) {
    // The root record, and each list, set, map and newly met shared object, uses up a number, but
    // only shared objects show theirs. The ids in a text can therefore have gaps.
    if (type.kind == ValueKind::Record) ++nextId;
    JsonValue json = Write(type, value);
    DropUnusedIds(json, referenced);
    if (!json.IsObject()) return json;
    // The id stays, if there is one: something inside refers to it.
    json.Remove(JsonKeys::Type);
    JsonValue* content = json.Find(JsonKeys::Content);
    return content && !json.Find(JsonKeys::Id) ? std::move(*content) : std::move(json);
}

JsonValue JsonWriter::Write(const ValueType& type, void* value) {
    const JsonNesting nesting(depth);
    switch (type.kind) {
    case ValueKind::Bool: return As<bool>(value);
    case ValueKind::Integer:
        // A char is kept as a text of one character, which is what ReadJsonScalar expects.
        return *type.id == typeid(char) ? JsonValue(std::string(1, As<char>(value))) : type.getInteger(value);
    // The widening shows in the text: 0.1f prints as 0.100000001490116.
    case ValueKind::Float: return double(As<float>(value));
    case ValueKind::Double: return As<double>(value);
    case ValueKind::String: return As<std::string>(value);
    case ValueKind::Enum: return WriteEnum(type.enumeration(), type.getInteger(value));
    case ValueKind::Record: return WriteRecord({value, &type.type()});
    case ValueKind::Optional: return type.count(value) ? Write(type.element(), type.at(value, 0)) : JsonValue();
    case ValueKind::List: return WriteList(type, value);
    case ValueKind::Set:
    case ValueKind::Map: return WriteKeyed(type, value);
    case ValueKind::Reference: return WriteReference(&type.type(), type.getObject(value));
    case ValueKind::Shared: return WriteShared(type.getShared(value), type.type(), type.getOwner(value));
    }
    return {};
}

JsonValue JsonWriter::WriteList(const ValueType& type, void* value) {
    ++nextId;
    JsonValue::Array elements;
    for (size_t i = 0; i < type.count(value); ++i) elements.push_back(Write(type.element(), type.at(value, i)));
    return elements;
}

JsonValue JsonWriter::WriteKeyed(const ValueType& type, void* value) {
    ++nextId;
    JsonValue::Array keys, values;
    type.forEach(value, [&](void* key, void* element) {
        keys.push_back(Write(type.key(), key));
        // A set passes no element, so `values` stays empty, and the function returns before using
        // it.
        if (element) values.push_back(Write(type.element(), element));
    });
    if (type.kind == ValueKind::Set) return keys;

    // A reserved key would be taken for metadata, so a map that has one is written as pairs.
    const auto isPlainText = [](const JsonValue& key) {
        return key.IsString() && !JsonKeys::IsReserved(key.AsString());
    };
    // The written keys decide, not their type: enumeration keys give an object as long as each has
    // a name, and one that became a number turns the whole map into pairs. An empty map gives an
    // empty object.
    if (std::ranges::all_of(keys, isPlainText)) {
        JsonValue::Object entries;
        for (size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i].AsString(), std::move(values[i])});
        return entries;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        // A map from 1 to "a" becomes [{"Key":1,"Value":"a"}].
        keys[i] = JsonValue::Object{{"Key", std::move(keys[i])}, {"Value", std::move(values[i])}};
    }
    return keys;
}

JsonValue JsonWriter::WriteReference(const TypeInfo* declared, Object* object) {
    if (!object) return {};
    if (const auto* own = declared ? declared->FindMark<JsonReferenceConverter>() : nullptr) return own->write(*object);
    const auto* item = dynamic_cast<EnumItem*>(object);
    if (!item) throw JsonError("A reference to {} can't be written", object->Describe());
    JsonValue json = EnumItemJsonConverter::Write(*item);
    // The type name is left out when it is the declared one. With no declared type, as in
    // WriteItemSet, it is added for every item.
    if (&item->Type() != declared) AddMetadata(json, JsonKeys::Type, item->Type().fullName);
    return json;
}

JsonValue JsonWriter::WriteShared(Instance instance, const TypeInfo& declared, std::shared_ptr<void> owner) {
    if (!instance.object) return {};
    const TypeInfo& type = *instance.type;
    // A subclass is found again by its name, so it must be registered under it. The outermost
    // value is exempt, as WriteRoot drops its type name.
    if (&type != &declared && depth > 1 && (!type.isRecord || Types::FindByFullName(type.fullName) != &type)) {
        throw JsonError("{} would not read back: it is not a registered record", type.fullName);
    }
    // The type is part of the key because an object and its first member can have the same
    // address. The id is entered before the members are written, so that a cycle ends in a
    // reference and not in endless recursion.
    const auto [known, isNew] = ids.try_emplace({instance.object, &type}, nextId);
    if (!isNew) {
        referenced.insert(known->second);
        return JsonValue::Object{{JsonKeys::Reference, std::to_string(known->second)}};
    }
    ++nextId;
    // Holding the owner until the writer is gone keeps the address from being used again by
    // another object, which would then pass for this one.
    owners.push_back(std::move(owner));
    JsonValue json = WriteRecord(instance);
    if (&type != &declared) AddMetadata(json, JsonKeys::Type, type.fullName);
    // At this point nobody knows whether the id will be needed, so it is added in each case for
    // DropUnusedIds to judge.
    AddMetadata(json, JsonKeys::Id, std::to_string(known->second));
    return json;
}

JsonValue JsonWriter::WriteRecord(Instance instance) {
    IJsonCallbacks* callbacks = FindJsonCallbacks(instance);
    // Both hooks run before any field is read, so they can still bring the fields up to date. The
    // last callback may change the finished JSON; for a shared object it runs before type and id
    // are added.
    if (callbacks) callbacks->OnBeforeSerialize();
    if (instance.type->beforeStore) instance.type->beforeStore(instance.object);
    JsonValue json = WriteForm(instance);
    if (callbacks) callbacks->OnAfterSerialize(json);
    return json;
}

JsonValue JsonWriter::WriteForm(Instance instance) {
    const TypeInfo& type = *instance.type;
    if (const auto [converter, object] = FindJsonConverter(instance); converter) return converter->write(object);
    if (const auto* text = type.marks.Find<TextForm>()) return text->write(instance.object);
    if (type.FindMark<EnumItemSetAttribute>()) return WriteItemSet(instance);

    JsonValue json = JsonValue::Object();
    if (const auto* content = type.FindMark<JsonContent>()) {
        const auto field = type.FindField(instance.object, content->field);
        // The field's value stands for the whole record, without its name. A failure here is not
        // caught and fails the record.
        field.info->Read(field.object, [&](void* value) { json = Write(field.info->Type(), value); });
        return json;
    }
    const auto writeField = [&](const FieldInfo& field, void* object) {
        if (!field.stored) return;
        // A field that can't be written costs a message and is left out: Write throws before Set
        // is called, so no half-written entry remains.
        messages.Attempt([&] {
            field.Read(object, [&](void* value) { json.Set(JsonKeys::Of(field), Write(field.Type(), value)); });
        });
    };
    type.ForEachField(instance.object, writeField, TypeInfo::Order::DerivedFirst);
    return json;
}

JsonValue JsonWriter::WriteItemSet(Instance set) {
    // The field is found by this text, so the set's class must keep a field of that name.
    const auto items = set.type->FindField(set.object, "items");
    const ValueType& list = items.info->Type();
    JsonValue::Array elements;
    items.info->Read(items.object, [&](void* value) {
        for (size_t i = 0; i < list.count(value); ++i) {
            // Without a declared type each item carries its type name, and a null item becomes
            // null.
            elements.push_back(WriteReference(nullptr, list.element().getObject(list.at(value, i))));
        }
    });
    return elements;
}

}
