/*
 * Makes a tree of enums read as one flat list. Each enum stores its base and its own items; the
 * way down, to derived enums, is found by searching content on first need and then kept. Counting,
 * indexing and searching by item recurse in the same order, own items first, and must count
 * missing entries alike or their indices would disagree. `OnLoad` adds an enum that arrives after
 * its base has searched.
 */
#include "framework/core/enums/EnumBase.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace Corvane::Framework {

void EnumBase::Reflect(TypeBuilder<EnumBase>& type) {
    type.Base<Asset>().Field("baseEnum", &EnumBase::baseEnum).Field("items", &EnumBase::items);
}

// Made once and kept, so repeated calls agree for an enum without an asset.
const std::string& EnumBase::EnumGuid() {
    if (guid.empty()) guid = AssetGuid().empty() ? Guid::New().ToString() : AssetGuid();
    return guid;
}

Ref<EnumBase> EnumBase::RootEnum() {
    return baseEnum ? baseEnum->RootEnum() : Ref(this);
}

const std::vector<Ref<EnumBase>>& EnumBase::DerivedEnums() const {
    // The flag is set before the search, so a call that comes back here while an enum loads gets
    // the list so far instead of starting over. An enum without an asset makes no search.
    if (std::exchange(foundDerivedEnums, true) || AssetGuid().empty()) return derivedEnums;
    // Only enums of related items are loaded: an enum brings all its items, and they whatever they refer to.

    for (size_t i = 0; EnumItemType() && i < Assets::Entries().size(); ++i) {
        const AssetEntry& entry = Assets::Entries()[i];
        const TypeInfo* type = Types::Find(entry.type);
        const TypeInfo* itemType = type ? ItemTypeOf(*type) : nullptr;
        if (!itemType || !itemType->IsA(*EnumItemType())) continue;
        const Ref<EnumBase> other = Assets::Load(entry).As<EnumBase>();
        // Loading may already have added it through `OnLoad`, which sees the flag set.
        if (other && other->baseEnum == this && std::ranges::find(derivedEnums, other) == derivedEnums.end())
            derivedEnums.push_back(other);
    }
    return derivedEnums;
}

void EnumBase::OnLoad() {
    // A base that has listed its derived enums already learns of one that loads later, as added content does.
    if (!baseEnum || !baseEnum->foundDerivedEnums) return;
    if (std::ranges::find(baseEnum->derivedEnums, Ref<EnumBase>(this)) == baseEnum->derivedEnums.end())
        baseEnum->derivedEnums.push_back(this);
}

void EnumBase::FindAllDerivedEnums(std::vector<Ref<EnumBase>>& result) const {
    for (const Ref<EnumBase>& derived : DerivedEnums()) {
        if (!derived) continue;
        result.push_back(derived);
        derived->FindAllDerivedEnums(result);
    }
}

std::string EnumBase::GetPopupName(const Ref<EnumBase>& fromBaseEnum) const {
    // For "Food/Fruits", a `fromBaseEnum` of Food gives "Fruits" and null gives the whole path.
    if (!baseEnum || baseEnum == fromBaseEnum || fromBaseEnum == this) return AssetName();
    return baseEnum->GetPopupName(fromBaseEnum) + "/" + AssetName();
}

const TypeInfo* EnumBase::ItemTypeOf(const TypeInfo& enumType) {
    const auto* mark = enumType.FindMark<EnumItemTypeAttribute>();
    return mark ? &mark->type() : nullptr;
}

const TypeInfo* EnumBase::GetEnumTypeFromItemType(const TypeInfo& itemType) {
    const auto depth = [](const TypeInfo* type) {
        return ReflectionUtility::GetNumberOfBaseTypesBetween(*type, TypeOf<EnumBase>());
    };
    const TypeInfo* nearest = nullptr;
    for (const TypeInfo* type : FindAllSubclasses(TypeOf<EnumBase>())) {
        // Several classes can share an item class; the one with the fewest bases up to `EnumBase`
        // wins, and the first found wins a tie.
        if (ItemTypeOf(*type) == &itemType && (!nearest || depth(type) < depth(nearest))) nearest = type;
    }
    return nearest;
}

// Climbs from the item class; null if this enum has none or the climb runs out of bases first.
const TypeInfo* EnumBase::GetEnumItemRootType() const {
    const TypeInfo* type = EnumItemType();
    while (type && type->Base() != &TypeOf<EnumItem>()) type = type->Base();
    return type;
}

const TypeInfo* EnumBase::ForcedEnumType() const {
    const auto* mark = Type().FindMark<ForceEnumTypeAttribute>();
    return mark ? &mark->EnumType() : nullptr;
}

int EnumBase::Count() const {
    int count = int(items.size());
    for (const Ref<EnumBase>& derived : DerivedEnums()) count += derived ? derived->Count() : 0;
    return count;
}

EnumBase::Place EnumBase::Locate(int index) const {
    if (index >= 0 && index < int(items.size())) return {const_cast<EnumBase*>(this), size_t(index)};
    // With 3 own items and derived enums of 2 and 4, index 6 leaves 3, then 1, so it is item 1 of
    // the second one. A negative index stays negative, skips them all and throws.
    int rest = index - int(items.size());
    for (const Ref<EnumBase>& derived : DerivedEnums()) {
        if (!derived || rest < 0) continue;
        if (rest < derived->Count()) return derived->Locate(rest);
        rest -= derived->Count();
    }
    throw ArgumentError("index: {} out of range 0 - {}", index, Count() - 1);
}

Ref<EnumItem> EnumBase::operator[](int index) const {
    const Place place = Locate(index);
    return place.holder->items[place.index];
}

std::vector<Ref<EnumItem>> EnumBase::AllItems() const {
    std::vector<Ref<EnumItem>> all = items;
    for (const Ref<EnumBase>& derived : DerivedEnums()) {
        if (derived) std::ranges::copy(derived->AllItems(), std::back_inserter(all));
    }
    // Positions after a missing entry therefore differ from those of `operator[]`.
    std::erase(all, nullptr);
    return all;
}

int EnumBase::IndexOf(const Ref<EnumItem>& item) const {
    int offset = 0;
    for (; offset < int(items.size()); ++offset) {
        if (EnumItem::Equals(items[offset], item)) return offset;
    }
    for (const Ref<EnumBase>& derived : DerivedEnums()) {
        if (!derived) continue;
        if (const int index = derived->IndexOf(item); index >= 0) return offset + index;
        // `Count` includes the enums below `derived`, so the offset jumps past its whole branch.
        offset += derived->Count();
    }
    return -1;
}

Ref<EnumItem> EnumBase::GetEnumItem(std::string_view itemGuid) const {
    for (const Ref<EnumItem>& item : AllItems()) {
        if (item->EnumItemGuid() == itemGuid) return item;
    }
    return nullptr;
}

Ref<EnumItem> EnumBase::GetEnumItemFromName(std::string_view name) const {
    for (const Ref<EnumItem>& item : items) {
        if (item && item->Name() == name) return item;
    }
    return nullptr;
}

void EnumBase::OnValidate(Validation& validation) {
    for (size_t index = 0; index < items.size(); ++index) {
        // Validation also ties items to their enum, as `Insert` does.
        if (items[index]) items[index]->SetParentEnum(this);
        if (!items[index]) validation.Error("Enum \"{}\" has null-items at index {}", AssetName(), index);
    }
    std::vector<Ref<EnumBase>> seen;
    for (Ref<EnumBase> level = this; level; level = level->baseEnum) {
        // Without this test the walk up a circle would not end.
        if (std::ranges::count(seen, level) > 0) return validation.Error("its bases form a circle");
        seen.push_back(level);
    }
    if (!baseEnum || !EnumItemType() || !baseEnum->EnumItemType()) return;
    // `Enum<T>::Items` casts the items of derived enums to the base's `T` and throws for one that
    // doesn't fit.
    validation.Expect(EnumItemType()->IsA(*baseEnum->EnumItemType()), "its items don't fit {}", baseEnum->AssetName());
}

}
