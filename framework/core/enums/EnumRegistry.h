#pragma once

#include "framework/core/enums/EnumBase.h"

namespace Corvane::Framework {

/// Finds enums by GUID or by class: those it lists itself, and otherwise any in content, which it loads on demand.
class EnumRegistry : public Asset {
public:
    static void Reflect(TypeBuilder<EnumRegistry>& type);

    /// One that is loaded already, or else the built-in resource "EnumRegistry".
    static Ref<EnumRegistry> Instance();
    static bool IsReady();
    static void LoadRegistry() { Instance(); }

    /// Loads every enum.
    static std::vector<Ref<EnumBase>> Enums() { return Instance()->EnumsInstance(); }
    /// Each is empty when there is none. `type` is an enum class or an item class.
    static Ref<EnumBase> GetEnum(std::string_view guid);
    static Ref<EnumBase> GetEnum(const TypeInfo& type);
    /// The enum of that asset name; empty when there is none.
    static Ref<EnumBase> FindEnum(std::string_view enumName);
    /// The item of the named enum with that name, which starts with the prefix of a derived enum if it is in one.
    static Ref<EnumItem> FindItem(std::string_view enumName, std::string_view fullName);

    virtual std::vector<Ref<EnumBase>> EnumsInstance();
    virtual Ref<EnumBase> GetEnumInstance(std::string_view guid);
    virtual Ref<EnumBase> GetEnumInstance(const TypeInfo& type);

    std::vector<Ref<EnumBase>> enums;

protected:
    void OnLoad() override;
};

}
