#pragma once

#include "framework/core/enums/EnumItem.h"

#include <vector>

namespace Corvane::Framework {

enum class EnumSortType { None, AlphaNumeric, Original };

/// Marks an enum class with the class of its items. `Enum<T>` adds it.
struct EnumItemTypeAttribute {
    const TypeInfo& (*type)();
};

/// Marks an enum class whose items are of another class than its `T`, unless content says otherwise.
struct ForceEnumTypeAttribute {
    const TypeInfo& (*EnumType)();
};

/// A dynamic enum of any item class. It reads as one flat list: its own items, then those of the enums that extend it.
class EnumBase : public Asset {
public:
    static void Reflect(TypeBuilder<EnumBase>& type);

    /// That of its asset; one made at run time gets a new one.
    const std::string& EnumGuid();
    const Ref<EnumBase>& BaseEnum() const { return baseEnum; }
    Ref<EnumBase> RootEnum();
    /// The enums in content that name this one as their base, in the order of their files.
    const std::vector<Ref<EnumBase>>& DerivedEnums() const;
    /// Depth first.
    void FindAllDerivedEnums(std::vector<Ref<EnumBase>>& result) const;
    const std::vector<Ref<EnumItem>>& UnderivedEnumItems() const { return items; }
    /// "Food/Fruits".
    std::string GetPopupName(const Ref<EnumBase>& fromBaseEnum = nullptr) const;
    virtual EnumSortType DefaultSortType() const { return EnumSortType::AlphaNumeric; }

    /// Null for a class that is no `Enum<T>`.
    static const TypeInfo* ItemTypeOf(const TypeInfo& enumType);
    /// The registered enum class that is nearest to `Enum<T>`; null when there is none.
    static const TypeInfo* GetEnumTypeFromItemType(const TypeInfo& itemType);
    const TypeInfo* EnumItemType() const { return ItemTypeOf(Type()); }
    /// The ancestor of the item class that derives directly from `EnumItem`.
    const TypeInfo* GetEnumItemRootType() const;
    const TypeInfo* ForcedEnumType() const;

    /// Missing entries have an index too.
    int Count() const;
    /// Throws for an index out of range.
    Ref<EnumItem> operator[](int index) const;
    /// The flat list without its missing entries.
    std::vector<Ref<EnumItem>> AllItems() const;
    /// -1 when it is not there.
    int IndexOf(const Ref<EnumItem>& item) const;
    bool Contains(const Ref<EnumItem>& item) const { return IndexOf(item) >= 0; }
    Ref<EnumItem> GetEnumItem(std::string_view guid) const;
    /// These two look at its own items only.
    Ref<EnumItem> GetEnumItemFromName(std::string_view name) const;
    bool Contains(std::string_view name) const { return bool(GetEnumItemFromName(name)); }

    // Authoring, for tools. Each throws `NotSupportedError` while the game runs.

    /// False when an equal item is there.
    bool Add(const Ref<EnumItem>& item);
    void Insert(int index, const Ref<EnumItem>& item);
    bool Remove(const Ref<EnumItem>& item);
    void RemoveAt(int index);
    bool RemoveByGuid(std::string_view guid);
    /// Both must lie in the same enum's own list.
    void Swap(int index1, int index2);
    /// Sorts each enum's own items by a field that holds a number, an enumeration or a text.
    void SortBy(std::string_view member, bool revert);
    void SetBaseEnum(const Ref<EnumBase>& value);
    void CleanupNullItems();
    void Clear();

    void OnValidate(Validation& validation) override;
    void OnLoad() override;

private:
    struct Place {
        Ref<EnumBase> holder;
        size_t index;
    };

    Place Locate(int index) const;

    Ref<EnumBase> baseEnum;
    std::vector<Ref<EnumItem>> items;
    std::string guid;
    mutable std::vector<Ref<EnumBase>> derivedEnums;
    mutable bool foundDerivedEnums = false;
};

}
