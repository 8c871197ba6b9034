/*
 * Fills reflected C++ values from content, with Read choosing the routine by the kind of the
 * target. Containers, records and shared pointers come back to Read for their parts, so one call
 * handles a whole tree. ReadRecord offers the value to a class's own parser first, falls back to
 * ReadFields and then runs the after-load hook. Mistakes are logged at the value concerned, and
 * its siblings are still read.
 */
#include "engine/core/reflection/ValueReader.h"

#include "engine/core/reflection/TypeRegistry.h"

#include <charconv>

namespace Corvane::Engine {
namespace {

using ValueTypes::As;

void Unexpected(const Value& value, std::string_view wanted) {
    const std::string found = value.IsText()   ? fmt::format("'{}'", value.text)
                              : value.IsList() ? "a list"
                              : value.IsMap()  ? "a map"
                                               : "nothing";
    // For a key `radius` with the text `big`, this gives "radius: expected a number, found 'big'".
    value.location.Error("{}expected {}, found {}", value.key.empty() ? "" : value.key + ": ", wanted, found);
}

std::optional<int64_t> AsInteger(const Value& value) {
    int64_t number = 0;
    const char* end = value.text.data() + value.text.size();
    const auto result = std::from_chars(value.text.data(), end, number);
    // The whole text must be used up, so "3.0" and "12 " are refused, as are numbers beyond 64
    // bits.
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

/// The elements of a list, or the value as the only one.
std::span<const Value> Elements(const Value& value) {
    // Null has no items and so gives no elements, while a text or a map counts as one element.
    return value.IsList() || value.IsNull() ? std::span(value.items) : std::span(&value, 1);
}

}

void ValueReader::Read(const Value& value, const ValueType& type, void* into) {
    switch (type.kind) {
    case ValueKind::Enum: return ReadEnum(value, type, into);
    case ValueKind::Record: return ReadRecord(value, {into, &type.type()});
    case ValueKind::List: return ReadList(value, type, into);
    case ValueKind::Set:
    case ValueKind::Map: return ReadKeyed(value, type, into);
    case ValueKind::Shared: return ReadShared(value, type, into);
    case ValueKind::Optional:
        // Resizing to 1 creates a value only if there is none, so a record already present keeps
        // the fields that the content leaves out.
        type.resize(into, !value.IsNull());
        if (!value.IsNull()) Read(value, type.element(), type.at(into, 0));
        return;
    case ValueKind::Reference:
        if (!value.IsText() && !value.IsNull()) return Unexpected(value, "the name of a " + type.type().name);
        // Empty text clears the reference without asking Resolve.
        type.setObject(into, value.text.empty() ? nullptr : Resolve(value, type));
        return;
    default: return ReadScalar(value, type, into);
    }
}

void ValueReader::ReadScalar(const Value& value, const ValueType& type, void* into) {
    if (type.kind == ValueKind::String) {
        if (!value.IsText() && !value.IsNull()) return Unexpected(value, "text");
        As<std::string>(into) = value.text;
    } else if (type.kind == ValueKind::Bool) {
        if (value.text != "true" && value.text != "false") return Unexpected(value, "true or false");
        As<bool>(into) = value.text == "true";
    } else if (type.kind == ValueKind::Integer) {
        const auto number = AsInteger(value);
        // setInteger refuses what the type can't hold and leaves the target alone: 300 for a
        // uint8_t would come back as 44.
        if (!number || !type.setInteger(into, *number)) Unexpected(value, "a whole number in range");
    } else {
        const auto number = value.AsNumber();
        if (!number) return Unexpected(value, "a number");
        if (type.kind == ValueKind::Float) As<float>(into) = float(*number);
        if (type.kind == ValueKind::Double) As<double>(into) = *number;
    }
}

void ValueReader::ReadEnum(const Value& value, const ValueType& type, void* into) {
    const EnumInfo& enumeration = type.enumeration();
    // Flags may also be a list of names, or null for no bits; other enums take exactly one name.
    if (!value.IsText() && !enumeration.isFlags) return Unexpected(value, "a " + ShortTypeName(*type.id));
    int64_t bits = 0;
    for (const Value& name : Elements(value)) {
        if (const auto member = enumeration.ValueOf(name.text)) {
            // Members are combined: names with the values 1 and 4 give 5. An unknown name is
            // logged and adds no bits.
            bits |= *member;
            continue;
        }
        std::vector<std::string> names;
        for (const auto& entry : enumeration.entries) names.push_back(entry.name);
        name.location.Error("{} has no member '{}'.{}", ShortTypeName(*type.id), name.text,
                            Suggestion(name.text, names));
    }
    type.setInteger(into, bits);
}

void ValueReader::ReadList(const Value& value, const ValueType& type, void* into) {
    const auto elements = Elements(value);
    // Drops the old elements first, so that new ones start from their defaults instead of being
    // read over old contents.
    type.resize(into, 0);
    type.resize(into, elements.size());
    // Only a fixed-size array can differ here, since it ignores resizing: two elements for an
    // array of three are refused before any is read.
    if (type.count(into) != elements.size()) return Unexpected(value, fmt::format("{} elements", type.count(into)));
    for (size_t i = 0; i < elements.size(); ++i) Read(elements[i], type.element(), type.at(into, i));
}

void ValueReader::ReadKeyed(const Value& value, const ValueType& type, void* into) {
    const bool isMap = type.kind == ValueKind::Map;
    if (isMap && !value.IsMap() && !value.IsNull()) return Unexpected(value, "a map");
    type.resize(into, 0);
    for (const Value& entry : isMap ? std::span(value.items) : Elements(value)) {
        // The key must exist as a C++ value before it can be inserted. The temporary lasts only
        // for this call, and insert copies it.
        type.key().withTemporary([&](void* key) {
            Read(isMap ? Value::Text(entry.key, entry.location) : entry, type.key(), key);
            // Null for a set, whose entry is wholly its key. In a map with integer keys, "1" and
            // "01" are the same key, so the second entry is read into the element of the first.
            if (void* element = type.insert(into, key)) Read(entry, type.element(), element);
        });
    }
}

void ValueReader::ReadShared(const Value& value, const ValueType& type, void* into) {
    if (value.IsNull()) return type.setShared(into, nullptr);
    const TypeInfo& declared = type.type();
    const TypeInfo* actual = &declared;
    // Stands in for the fields when just a class name is written. It must outlive `fields`, which
    // may point to it.
    const Value noFields = Value::Map(value.location);
    const Value* fields = &value;

    // The class may be named by the sole key of a map or by plain text.
    const std::string& name = value.IsMap() && value.items.size() == 1 ? value.items[0].key : value.text;
    // A sole key that names no suitable class is left as a field: `{radius: 2}` is then read as
    // the declared class with its radius.
    if (const TypeInfo* named = Types::Find(name); named && named->IsA(declared)) {
        actual = named;
        fields = value.IsMap() ? &value.items[0] : &noFields;
    }
    // A declared class that can't be created itself needs a subclass to be named. The target keeps
    // its old value on this error.
    if (!actual->createShared) {
        return value.location.Error("expected a kind of {}, found '{}'.{}", declared.name, name,
                                    Types::Suggest(name, declared));
    }
    const std::shared_ptr<void> object = actual->createShared();
    ReadRecord(*fields, {object.get(), actual});
    // The new pointer owns the whole object but holds its address as the declared class, which can
    // differ from the object's own. setShared casts from void and can't make that adjustment
    // itself.
    type.setShared(into, {object, actual->Cast(object.get(), declared)});
}

void ValueReader::ReadRecord(const Value& value, Instance into) {
    // A subclass is written in the notation of its nearest base that has one.
    const TypeInfo* notation = into.type;
    while (notation && !notation->parse) notation = notation->Base();
    // The parser belongs to the class in `notation`, so it gets the object's address as that
    // class. If it returns false, the fields of the full class are read in the usual way.
    if (!notation || !notation->parse(*this, value, into.type->Cast(into.object, *notation))) ReadFields(value, into);
    // Runs last, when the fields are filled and the hooks of records nested in them have run.
    if (into.type->afterLoad) into.type->afterLoad(into.object);
}

void ValueReader::ReadFields(const Value& value, Instance into) {
    const TypeInfo& type = *into.type;
    const TypeInfo* abbreviated = &type;
    while (abbreviated && abbreviated->shorthand.empty()) abbreviated = abbreviated->Base();

    // Null is treated as a map without entries, so the fields keep what they hold.
    if (value.IsMap() || value.IsNull()) {
        for (const Value& entry : value.items) {
            const auto field = type.FindField(into.object, entry.key);
            if (!field)
                entry.location.Error("{} has no field '{}'.{}", type.name, entry.key,
                                     Suggestion(entry.key, type.FieldNames()));
            else if (!field.info->stored)
                entry.location.Error("{}.{} exists only while the game runs", type.name, entry.key);
            else
                ReadField(entry, *field.info, field.object);
        }
    } else if (abbreviated) {
        // Any text or list goes whole to the shorthand field, so the positional form below is for
        // classes without one.
        const auto field = type.FindField(into.object, abbreviated->shorthand);
        ReadField(value, *field.info, field.object);
    } else {
        // Elements go to the stored fields in order, and fields that aren't stored use none up.
        // With two stored fields, `[1]` leaves the second unchanged, while `[1, 2, 3]` fills both
        // and then logs an error.
        size_t next = 0;
        type.ForEachField(into.object, [&](const FieldInfo& field, void* object) {
            if (field.stored && next < value.items.size()) ReadField(value.items[next++], field, object);
        });
        // Text has no items, so without a shorthand it fills nothing and has to be reported
        // separately.
        if (value.IsText() || next < value.items.size()) Unexpected(value, "the fields of a " + type.name);
    }
}

void ValueReader::ReadField(const Value& value, const FieldInfo& field, void* object) {
    field.Modify(object, [&](void* into) { Read(value, field.Type(), into); });
}

Object* ValueReader::Resolve(const Value& name, const ValueType&) {
    // This base version knows no objects and refuses whatever name it gets. Read then stores the
    // null, which clears the reference.
    name.location.Error("'{}': objects and assets can't be referred to here", name.text);
    return nullptr;
}

}
