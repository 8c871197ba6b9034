#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "framework/core/enums/EnumRegistry.h"

namespace Corvane::Framework {

/// `object` as a `T`: empty for an empty handle, an error for another class.
template <class T, class From> Ref<T> CheckedCast(const Ref<From>& object) {
    if (object && !object.template Is<T>()) {
        throw ArgumentError("{} is not a {}", object.GetObject()->Describe(), ShortTypeName(typeid(T)));
    }
    return object.template As<T>();
}

/// The dynamic enum of the item class `T`. See docs/framework.md.
///
///     class Flavours : public Enum<Flavour> {};
///     for (const Ref<Flavour>& flavour : Flavours::Values()->Items()) ...
template <class T> class Enum : public EnumBase {
public:
    static void Reflect(TypeBuilder<Enum>& type) {
        type.template Base<EnumBase>().Mark(EnumItemTypeAttribute{&TypeOf<T>});
    }

    /// The root enum of `T`; empty when content has none.
    static Ref<Enum> Values() {
        if (!*instance) *instance = CheckedCast<Enum>(EnumRegistry::GetEnum(TypeOf<T>()));
        return *instance;
    }

    /// In order, with those of derived enums.
    std::vector<Ref<T>> Items() const {
        std::vector<Ref<T>> typed;
        for (const Ref<EnumItem>& item : AllItems()) typed.push_back(CheckedCast<T>(item));
        return typed;
    }
    Ref<T> operator[](int index) const { return CheckedCast<T>(EnumBase::operator[](index)); }

    /// Among the root enum's own items, by asset name. A miss is logged.
    static Ref<T> GetEnumTypeByName(std::string_view name) {
        if (!Values()) return nullptr;
        for (const Ref<EnumItem>& item : Values()->UnderivedEnumItems()) {
            if (item && item->AssetName() == name) return CheckedCast<T>(item);
        }
        Log::Info("No enum type found with the name {}", name);
        return nullptr;
    }
    static Ref<T> GetEnumTypeByGuid(std::string_view guid) {
        if (!Values()) return nullptr;
        const Ref<T> item = CheckedCast<T>(Values()->GetEnumItem(guid));
        if (!item) Log::Info("No enum type found with the guid {}", guid);
        return item;
    }

protected:
    void OnLoad() override {
        EnumBase::OnLoad();
        if (!BaseEnum().template Is<Enum>()) *instance = this;
    }

private:
    static inline AppStatic<Ref<Enum>> instance;
};

/// The base of the generated accessors, which gives an item class its `Values()`.
template <class T> class EnumAccessors {
public:
    static Ref<Enum<T>> Values() { return Enum<T>::Values(); }

protected:
    /// An item that is not found is looked for again the next time.
    static Ref<T> Find(AppStatic<Ref<EnumItem>>& cache, std::string_view enumName, std::string_view fullName) {
        if (!*cache) *cache = EnumRegistry::FindItem(enumName, fullName);
        return CheckedCast<T>(*cache);
    }
};

}
