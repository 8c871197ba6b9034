/*
 * Works out an item's GUID, its place in the enum that holds it, and the text forms of its name.
 * The names build on each other: the prefix comes from the chain of enums above the item, and the
 * identifier is prefix and name made usable in code. Both order and prefix depend on `parentEnum`.
 */
#include "framework/core/enums/EnumItem.h"

#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"
#include "engine/scene/Application.h"
#include "framework/core/enums/EnumBase.h"
#include "framework/core/text/Strings.h"

namespace Corvane::Framework {

void EnumItem::Reflect(TypeBuilder<EnumItem>& type) {
    type.Base<Asset>().Field("parentEnum", &EnumItem::parentEnum);
    // Read through the accessors, so that a clone keeps the GUID and the name that the original has from its asset.
    type.Property("guid", &EnumItem::EnumItemGuid, [](EnumItem& item, std::string guid) { item.guid = guid; });
    type.Property("name", &EnumItem::Name, [](EnumItem& item, std::string name) { item.name = name; });
}

void EnumItem::GenerateGuid() {
    guid = Guid::New().ToHex();
}

int EnumItem::Order() const {
    // Outside play the index is looked up anew each time, and -1 never counts as cached.
    if (cachedOrder >= 0 && Application::IsPlaying()) return cachedOrder;
    return cachedOrder = parentEnum ? parentEnum->IndexOf(const_cast<EnumItem*>(this)) : -1;
}

std::string EnumItem::GetPrefix(const Ref<EnumBase>& fromBaseEnum) const {
    std::string prefix;
    // The root has no base enum, so the walk ends there and its name is never part of the prefix.
    for (Ref<EnumBase> level = parentEnum; level && level->BaseEnum() && level != fromBaseEnum;
         level = level->BaseEnum()) {
        prefix.insert(0, level->AssetName() + "/");
    }
    return prefix;
}

std::string EnumItem::GetIdentifierName(const Ref<EnumBase>& fromBaseEnum,
                                        EnumItemIdentifierType identifierType) const {
    const std::string identifier = Replace(GetPopupName(fromBaseEnum), "/", "_");
    if (identifierType == EnumItemIdentifierType::Property) return FirstToUpper(identifier);
    if (identifierType != EnumItemIdentifierType::Field) throw ArgumentError("Out of range: identifierType");
    const std::string field = FirstToLower(identifier);
    // An item "Default" directly in the root would become "default", which is a keyword.
    return field == "default" ? "_default" : field;
}

}
