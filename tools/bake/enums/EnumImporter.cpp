/*
 * Splits one enum entry into an asset for each item and one for the enum itself. The enum's class
 * decides which classes its items may have. Each item is laid over the defaults and emitted with
 * the enum's GUID, and its path is collected. The enum goes last, because it lists those paths and
 * gives its body away. An item without a usable name or class is logged and skipped, so the others
 * are still checked.
 */
#include "tools/bake/enums/EnumImporter.h"

#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"
#include "framework/core/enums/EnumBase.h"

namespace Corvane::Bake {
namespace {

using Framework::EnumBase;

/// A class that can be made and is a `base`; null after logging why there is none.
const TypeInfo* FindClass(const std::string& name, const TypeInfo& base, SourceLocation location) {
    const TypeInfo* type = Types::Find(name);
    if (type && type->IsA(base) && type->createObject) return type;
    location.Error("'{}' is not a registered kind of {}.{}", name, base.name, Types::Suggest(name, base));
    return nullptr;
}

/// The one it names, the one it is named after, or that of its base.
const TypeInfo* EnumClassOf(Import& import, const Value& base) {
    const Value given = import.body.Take("class");
    // Applies when no `class` is given: an enum `Swords` with base `Weapons` uses the class
    // `Weapons`, unless a type called `Swords` exists.
    const bool inherits = !Types::Find(import.name) && base.IsText();
    const std::string& name = given.IsText() ? given.text : inherits ? base.text : import.name;
    return FindClass(name, TypeOf<EnumBase>(), import.body.location);
}

/// The item's own fields over the enum's defaults.
Value ItemFields(const Value& item, const Value& defaults, const TypeInfo& type) {
    Value fields = defaults.IsMap() ? defaults : Value::Map();
    // The copied defaults bring their own location, but errors should point at the item.
    fields.location = item.location;
    // The nearest class up the chain with a shorthand decides which field a bare value fills: with
    // shorthand `value`, the item `Gold: 5` sets `value` to 5.
    const TypeInfo* abbreviated = &type;
    while (abbreviated && abbreviated->shorthand.empty()) abbreviated = abbreviated->Base();
    if (item.IsMap() || item.IsNull()) {
        for (const Value& field : item.items) fields.Set(field.key, field);
    } else if (abbreviated) {
        fields.Set(abbreviated->shorthand, item);
    } else {
        item.location.Error("{}: expected the fields of a {}", item.key, type.name);
    }
    return fields;
}

/// Saves and peers hold these, so they depend on the names alone and not on where the file lies.
std::string ItemGuid(const Value& given, const std::string& enumName, const std::string& itemName) {
    if (given.IsNull()) return DeriveGuid(fmt::format("Enum {}/{}", enumName, itemName));
    // Parsing and writing back must give the same text, so upper-case digits are refused even if
    // they parse.
    if (Guid::Parse(given.text).value_or(Guid()).ToHex() != given.text) {
        given.location.Error("a guid is 32 lower-case hexadecimal digits");
    }
    return given.text;
}

}

void ImportEnum(Import& import) {
    const Value base = import.body.Take("base");
    const TypeInfo* enumClass = EnumClassOf(import, base);
    if (!enumClass || !EnumBase::ItemTypeOf(*enumClass)) return;
    const TypeInfo& itemType = *EnumBase::ItemTypeOf(*enumClass);
    const auto* forced = enumClass->FindMark<Framework::ForceEnumTypeAttribute>();
    const Value itemClass = import.body.Take("itemClass");
    // For items that name no class: `itemClass` wins, then the type that the class's mark forces,
    // then its general item type.
    const std::string usualClass = itemClass.IsText() ? itemClass.text : (forced ? forced->EnumType() : itemType).name;
    const Value defaults = import.body.Take("defaults");
    const Value items = import.body.Take("items");
    if (items.IsText()) items.location.Error("items: expected a list of names or a map of items");

    // Settled before the items, since each of them refers to it. It depends on the name and not
    // the folder, so moving the file keeps it.
    const std::string enumGuid = import.givenGuid.empty() ? DeriveGuid("Enum " + import.name) : import.givenGuid;
    Value itemPaths = Value::List();
    for (const Value& item : items.items) {
        const std::string& heading = items.IsMap() ? item.key : item.text;
        const size_t space = heading.rfind(' ');
        // The last space divides class from name: `Blade Sword` gives class `Blade` and name
        // `Sword`. Without a space, `npos + 1` wraps to 0 and the whole heading is the name.
        const std::string name = heading.substr(space + 1);
        if (name.empty() || name.find('/') != name.npos) {
            item.location.Error("expected an item's name, found '{}'", heading);
            continue;
        }
        const TypeInfo* type =
            FindClass(space == heading.npos ? usualClass : heading.substr(0, space), itemType, item.location);
        if (!type) continue;
        Value fields = ItemFields(items.IsMap() ? item : Value::Map(item.location), defaults, *type);
        const std::string guid = ItemGuid(fields.Take("guid"), import.name, name);
        // Set after the merge, so neither the defaults nor the item can replace it.
        fields.Set("parentEnum", Value::Text(enumGuid, item.location));
        // The entry is lent only until the next `Emit`, so its GUID is set and its path copied at
        // once.
        AssetEntry& entry = import.Emit(type->name, std::move(fields), {}, name).entry;
        entry.guid = guid;
        itemPaths.items.push_back(Value::Text(entry.path, item.location));
    }

    import.body.Set("items", std::move(itemPaths));
    if (!base.IsNull()) import.body.Set("baseEnum", base);
    import.Emit(enumClass->name, std::move(import.body)).entry.guid = enumGuid;
}

}
