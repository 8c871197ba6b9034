/*
 * Fills reflected values from a JSON tree, with the type and not the text deciding what is
 * expected. Read takes the metadata off each value with Split, then follows a reference, or passes
 * the content to ReadContent, which comes back to Read for nested values. Shared objects go
 * through ReadShared instead, which may replace the object by one of a named subclass. Both paths
 * record ids in the definitions, so an id must be read before a reference to it, and one reader
 * must serve the whole text.
 */
#include "framework/core/json/JsonReader.h"

#include "engine/core/Reflection.h"
#include "engine/core/reflection/CopyFields.h"
#include "engine/core/reflection/DataTypes.h"
#include "framework/core/enums/EnumItemSet.h"
#include "framework/core/json/JsonText.h"

namespace Corvane::Framework {

// The parts point into `json`, which must outlive them. A value without metadata is its own
// content.
JsonReader::Parts JsonReader::Split(const JsonValue& json) {
    if (!json.IsObject()) return {&json};
    const auto text = [&](std::string_view key) -> std::optional<std::string> {
        const JsonValue* entry = json.Find(key);
        if (entry && !entry->IsString()) throw JsonMismatch(key, "String", *entry);
        return entry ? std::optional(entry->AsString()) : std::nullopt;
    };
    // The shapes that older saves have.
    const size_t size = json.AsObject().size();
    // The exact sizes keep an ordinary record from being taken for an old shape: one with "Data",
    // "Type" and a third entry is read as a record.
    if (size == 1 && json.Find("ReferenceId")) return {.content = &json, .reference = text("ReferenceId")};
    if (size == 2 && json.Find("Data") && (json.Find("Type") || json.Find("SourceId"))) {
        // Old wrappers can be nested, one with the id around one with the type; the inner parts
        // are kept unless the outer wrapper has the same one.
        Parts parts = Split(*json.Find("Data"));
        if (json.Find("Type")) parts.typeName = text("Type");
        if (json.Find("SourceId")) parts.id = text("SourceId");
        return parts;
    }
    const JsonValue* content = json.Find(JsonKeys::Content);
    return {content ? content : &json, text(JsonKeys::Reference), text(JsonKeys::Id), text(JsonKeys::Type)};
}

const JsonReader::Definition& JsonReader::Referred(const std::string& id) const {
    const auto found = definitions.find(id);
    if (found == definitions.end()) throw JsonError("No object with the id \"{}\" has been read", id);
    return found->second;
}

const TypeInfo* JsonReader::NamedType(const Parts& parts, const TypeInfo& declared) {
    if (!parts.typeName) return nullptr;
    const TypeInfo* named = Types::FindByFullName(*parts.typeName);
    // A name may pick only a record or the declared type itself. A bad name costs a message, and
    // reading goes on as if none had been given.
    if (!named || !(named->isRecord || named == &declared)) {
        messages.Add(fmt::format("Unable to locate specified type \"{}\"", *parts.typeName));
    } else if (!named->IsA(declared)) {
        messages.Add(fmt::format("Ignoring type specifier; a field/property of type {} cannot hold an instance of {}",
                                 declared.fullName, named->fullName));
    } else {
        return named;
    }
    return nullptr;
}

void JsonReader::Read(const JsonValue& json, const ValueType& type, void* into) {
    const JsonNesting nesting(depth);
    if (type.kind == ValueKind::Shared) {
        return type.setShared(into, ReadShared(json, type.type(), type.getOwner(into), type.getShared(into)));
    }
    // Null overwrites the old value with that of a temporary; only a shared pointer, handled
    // above, becomes empty instead.
    if (json.IsNull()) return type.withTemporary([&](void* absent) { CopyValue(type, absent, into, {}); });
    const Parts parts = Split(json);
    if (parts.reference) return ReadCopy(*parts.reference, type, into);
    ReadContent(*parts.content, type, into);
    // The id is recorded after the content has been read, so a value cannot refer to itself. The
    // text is kept because a later reference reads it again into its own target.
    if (parts.id) definitions[*parts.id] = {.text = PrintJson(*parts.content), .valueType = &type};
}

std::shared_ptr<void> JsonReader::ReadShared(const JsonValue& json, const TypeInfo& declared,
                                             std::shared_ptr<void> existing, Instance actual) {
    if (json.IsNull()) return nullptr;
    const Parts parts = Split(json);
    if (parts.reference) {
        const Definition& referred = Referred(*parts.reference);
        if (!referred.type || !referred.type->IsA(declared)) {
            throw JsonError("The object with the id \"{}\" is not a {}", *parts.reference, declared.fullName);
        }
        // The result shares ownership with the first pointer but holds the address as `declared`,
        // which can differ from the object's own address when there are several bases.
        return {referred.object, referred.type->Cast(referred.object.get(), declared)};
    }

    if (!actual.object) actual = {existing.get(), &declared};
    const TypeInfo* named = NamedType(parts, declared);
    // An existing object is filled in place unless the text names another class. Without a name it
    // keeps its class, even if that is a subclass of the declared one.
    if (!existing || (named && named != actual.type)) {
        actual.type = named ? named : &declared;
        if (!actual.type->createShared) throw JsonError("A {} can't be made", actual.type->fullName);
        existing = actual.type->createShared();
        actual.object = existing.get();
    }
    // This must come before ReadRecord: a member that refers back to its owner finds the id only
    // if it is already recorded.
    if (parts.id) definitions[*parts.id] = {.object = {existing, actual.object}, .type = actual.type};
    ReadRecord(*parts.content, actual);
    return {existing, actual.type->Cast(actual.object, declared)};
}

void JsonReader::ReadCopy(const std::string& id, const ValueType& type, void* into) {
    const Definition& referred = Referred(id);
    // Types are compared by address, so a reference works only between values described by the
    // same ValueType. The id of a shared object has no value type and fails here too.
    if (referred.valueType != &type) throw JsonError("The object with the id \"{}\" is of another type", id);
    // The budget covers all copies by this reader: of 1,048,576 characters, a text of 1,000 can be
    // copied 1,048 times.
    if (referred.text.size() > copyBudget) throw JsonError("Too much is repeated by reference");
    copyBudget -= referred.text.size();
    ReadContent(ParseJson(referred.text), type, into);
}

void JsonReader::ReadContent(const JsonValue& json, const ValueType& type, void* into) {
    switch (type.kind) {
    case ValueKind::Record: return ReadRecord(json, {into, &type.type()});
    case ValueKind::List: return ReadList(json, type, into);
    case ValueKind::Set: return ReadSet(json, type, into);
    case ValueKind::Map: return ReadMap(json, type, into);
    case ValueKind::Reference: return ReadReference(json, type, into);
    case ValueKind::Optional: {
        // An empty optional needs an element to read into. If that fails, the old count comes
        // back, so an optional that was empty does not end up holding a half-read value.
        const size_t before = type.count(into);
        try {
            type.resize(into, 1);
            return Read(json, type.element(), type.at(into, 0));
        } catch (...) {
            type.resize(into, before);
            throw;
        }
    }
    default: return ReadJsonScalar(json, type, into);
    }
}

void JsonReader::ReadReference(const JsonValue& json, const ValueType& type, void* into) {
    const auto* own = type.type().FindMark<JsonReferenceConverter>();
    const Ref<Object> object = own ? own->read(json) : Ref<Object>(enumItems.Read(json));
    if (!type.setObject(into, object.Get()))
        throw JsonError("{} is not a {}", object->Describe(), type.type().fullName);
}

void JsonReader::ReadRecord(const JsonValue& json, Instance into) {
    IJsonCallbacks* callbacks = FindJsonCallbacks(into);
    std::optional<JsonValue> changed;
    // The callback may change the JSON, so it gets a copy; without callbacks none is made. If
    // reading throws, neither of the later hooks runs.
    if (callbacks) callbacks->OnBeforeDeserialize(changed.emplace(json));
    ReadForm(changed ? *changed : json, into);
    if (into.type->afterLoad) into.type->afterLoad(into.object);
    if (callbacks) callbacks->OnAfterDeserialize();
}

// The first form that matches wins: a converter, an item set, a text, a single content field, and
// last an object with one entry for each field.
void JsonReader::ReadForm(const JsonValue& json, Instance into) {
    const TypeInfo& type = *into.type;
    if (const auto [converter, object] = FindJsonConverter(into); converter) return converter->read(json, object);
    if (type.FindMark<EnumItemSetAttribute>()) return ReadItemSet(json, into);
    if (const auto* text = type.marks.Find<TextForm>()) {
        if (!json.IsString()) throw JsonMismatch(type.name + "Converter", "String", json);
        if (!text->read(json.AsString(), into.object))
            throw JsonError("\"{}\" is not a {}", json.AsString(), type.name);
        return;
    }

    const auto readField = [&](const JsonValue& entry, const FieldInfo& field, void* object) {
        field.Modify(object, [&](void* value) {
            // A list otherwise keeps its elements beyond those in the text. With this mark, three
            // old elements and an array of one leave one.
            if (entry.IsArray() && field.marks.Find<JsonArray>()) field.Type().resize(value, 0);
            Read(entry, field.Type(), value);
        });
    };
    if (const auto* content = type.FindMark<JsonContent>()) {
        const auto field = type.FindField(into.object, content->field);
        // The record is written as this one field's value. A misfit here is not caught, so it
        // fails the record and not just a member.
        return readField(json, *field.info, field.object);
    }
    if (!json.IsObject()) throw JsonMismatch("RecordConverter", "Object", json);
    const auto readIfPresent = [&](const FieldInfo& field, void* object) {
        const JsonValue* entry = json.Find(JsonKeys::Of(field));
        // The current name wins over former ones, and those are tried in their listed order.
        for (size_t i = 0; !entry && i < field.formerNames.size(); ++i) entry = json.Find(field.formerNames[i]);
        if (entry && field.stored) messages.Attempt([&] { readField(*entry, field, object); });
    };
    // Fields are read in the type's order, whatever the order in the text. JsonWriter uses the
    // same order, so that ids come before the references to them.
    type.ForEachField(into.object, readIfPresent, TypeInfo::Order::DerivedFirst);
}

}
