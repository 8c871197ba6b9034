#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Error.h"

namespace Corvane::Framework {

class EnumBase;

/// Which of the two spellings of an item's name in code is wanted.
enum class EnumItemIdentifierType { Field, Property };

/// An identifier or a configuration that is listed in a dynamic enum and known by its GUID.
///
/// Content loads each item once, so handles to items can be compared and used as keys. Only a clone needs `Equals`.
class EnumItem : public Asset {
public:
    static void Reflect(TypeBuilder<EnumItem>& type);

    /// An item in no enum, with a GUID of its own.
    template <class T> static Ref<T> CreateInstance() {
        const Ref<T> item = MakeAsset<T>();
        item->GenerateGuid();
        return item;
    }

    /// That of its asset, unless it was given another.
    const std::string& EnumItemGuid() const { return guid.empty() ? AssetGuid() : guid; }
    const std::string& Name() const { return name.empty() ? AssetName() : name; }
    const std::string& ToString() const { return Name(); }
    /// The enum whose own list holds it.
    const Ref<EnumBase>& ParentEnum() const { return parentEnum; }
    void SetParentEnum(Ref<EnumBase> value) { parentEnum = std::move(value); }

    /// Its index in its parent enum; -1 without one.
    int Order() const;
    /// By `Order`: negative, 0 or positive.
    int CompareTo(const EnumItem& other) const { return Order() - other.Order(); }

    /// The derived enums between it and `fromBaseEnum` or the root, each followed by "/".
    std::string GetPrefix(const Ref<EnumBase>& fromBaseEnum = nullptr) const;
    /// "Fruits/Apple" for an item of a derived enum.
    std::string FullName() const { return GetPopupName(nullptr); }
    std::string GetPopupName(const Ref<EnumBase>& fromBaseEnum) const { return GetPrefix(fromBaseEnum) + Name(); }
    /// "Fruits_Apple" or "fruits_Apple".
    std::string GetIdentifierName(const Ref<EnumBase>& fromBaseEnum, EnumItemIdentifierType identifierType) const;

    bool operator==(const EnumItem& other) const { return EnumItemGuid() == other.EnumItemGuid(); }
    /// By GUID; two empty handles are equal.
    static bool Equals(const Ref<EnumItem>& a, const Ref<EnumItem>& b) { return a && b ? *a == *b : !a && !b; }

private:
    void GenerateGuid();

    Ref<EnumBase> parentEnum;
    std::string guid;
    std::string name;
    mutable int cachedOrder = -1;
};

}
