/*
 * Changes enums from tools. Positions come in two kinds: `Insert` counts in the enum's own items,
 * while removing and swapping take an index in the flat list and use `Locate` to find the enum
 * that holds the item, which may be a derived one. A link between enums is kept on both sides: the
 * base in one, the list of derived enums in the other.
 */
#include "framework/core/enums/EnumBase.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"

#include <variant>

namespace Corvane::Framework {
namespace {

void RefuseInPlay() {
    if (Application::IsPlaying()) throw NotSupportedError("An enum can't be changed while the game runs");
}

// Numbers, flags and enumerations become a double and texts stay texts, so two keys of one field
// compare directly. A field of another kind, or none by that name, throws.
std::variant<double, std::string> SortKey(const EnumItem& item, std::string_view member) {
    const Instance instance = InstanceOf(item);
    const auto field = instance.type->FindField(instance.object, member);
    if (!field) throw ArgumentError("{} has no field '{}'", instance.type->name, member);
    std::variant<double, std::string> key;
    field.info->Read(field.object, [&](void* value) {
        switch (const ValueType& type = field.info->Type(); type.kind) {
        case ValueKind::Bool: key = double(ValueTypes::As<bool>(value)); break;
        case ValueKind::Integer:
        case ValueKind::Enum: key = double(type.getInteger(value)); break;
        case ValueKind::Float: key = double(ValueTypes::As<float>(value)); break;
        case ValueKind::Double: key = ValueTypes::As<double>(value); break;
        case ValueKind::String: key = ValueTypes::As<std::string>(value); break;
        default: throw ArgumentError("Items can't be sorted by '{}'", member);
        }
    });
    return key;
}

}

bool EnumBase::Add(const Ref<EnumItem>& item) {
    RefuseInPlay();
    // Derived enums are searched as well, so an item that one of them holds is refused here.
    if (Contains(item)) return false;
    Insert(int(items.size()), item);
    return true;
}

void EnumBase::Insert(int index, const Ref<EnumItem>& item) {
    RefuseInPlay();
    if (index < 0 || index > int(items.size())) throw ArgumentError("Out of range: index");
    item->SetParentEnum(this);
    items.insert(items.begin() + index, item);
}

bool EnumBase::Remove(const Ref<EnumItem>& item) {
    RefuseInPlay();
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
}

void EnumBase::RemoveAt(int index) {
    RefuseInPlay();
    // With three own items and a first derived enum of two, index 4 is that enum's item 1 and is
    // erased there.
    const Place place = Locate(index);
    place.holder->items.erase(place.holder->items.begin() + ptrdiff_t(place.index));
}

bool EnumBase::RemoveByGuid(std::string_view itemGuid) {
    RefuseInPlay();
    const Ref<EnumItem> item = GetEnumItem(itemGuid);
    if (item) Log::Info("Removing {} from {}", item->FullName(), AssetName());
    return item && Remove(item);
}

void EnumBase::Swap(int index1, int index2) {
    RefuseInPlay();
    const Place first = Locate(index1), second = Locate(index2);
    if (first.holder != second.holder) throw NotSupportedError("Items of different enums can't be swapped");
    std::swap(first.holder->items[first.index], first.holder->items[second.index]);
}

void EnumBase::SortBy(std::string_view member, bool revert) {
    RefuseInPlay();
    // Sorted apart from the list, in which items look up their order.
    std::vector<Ref<EnumItem>> sorted = items;
    std::ranges::sort(sorted, [&](const Ref<EnumItem>& a, const Ref<EnumItem>& b) {
        const auto keyA = SortKey(*a, member), keyB = SortKey(*b, member);
        // Keys 1 and 2 with `revert`: true != true is false, so 2 goes first. Equal keys follow
        // `CompareTo` whatever `revert` says.
        return keyA == keyB ? a->CompareTo(*b) < 0 : (keyA < keyB) != revert;
    });
    items = std::move(sorted);
    for (const Ref<EnumBase>& derived : DerivedEnums()) {
        if (derived) derived->SortBy(member, revert);
    }
}

void EnumBase::SetBaseEnum(const Ref<EnumBase>& value) {
    if (value == baseEnum) return;
    RefuseInPlay();
    // A former base that hasn't searched content yet has nothing to erase; its later search
    // compares `baseEnum` and passes this one by.
    if (baseEnum) std::erase(baseEnum->derivedEnums, this);
    if (value && std::ranges::count(value->DerivedEnums(), Ref(this)) == 0) value->derivedEnums.push_back(this);
    baseEnum = value;
}

void EnumBase::CleanupNullItems() {
    RefuseInPlay();
    std::erase(items, nullptr);
    std::erase(derivedEnums, nullptr);
    // No test for null is needed: the empty entries are gone, and a search made here adds only
    // loaded enums.
    for (const Ref<EnumBase>& derived : DerivedEnums()) derived->CleanupNullItems();
}

void EnumBase::Clear() {
    RefuseInPlay();
    items.clear();
    derivedEnums.clear();
    // Counts as searched; otherwise the next `DerivedEnums` would look through content and bring
    // back enums that still name this one as their base.
    foundDerivedEnums = true;
}

}
