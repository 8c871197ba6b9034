/*
 * Answers requests for enums by GUID, class or asset name through one shared registry. The static
 * functions fetch that registry and hand over to its virtual methods, which look at the listed
 * enums first and then at the asset entries, loading what matches. Lookups by name find the entry
 * first and then go on by its GUID. A registry makes itself the shared one when it loads.
 */
#include "framework/core/enums/EnumRegistry.h"

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"

namespace Corvane::Framework {
namespace {

AppStatic<Ref<EnumRegistry>> instance;

// Decides from the class recorded in the entry, so nothing has to be loaded; an unknown class
// counts as no enum.
bool IsEnum(const AssetEntry& entry) {
    const TypeInfo* type = Types::Find(entry.type);
    return type && type->IsA(TypeOf<EnumBase>());
}

/// Whether an enum of the class `enumType` answers a request for `wanted`.
bool Answers(const TypeInfo* enumType, const TypeInfo& wanted) {
    // Matches the exact enum class or its exact item class; a subclass of `wanted` does not
    // answer.
    return enumType && (enumType == &wanted || EnumBase::ItemTypeOf(*enumType) == &wanted);
}

}

void EnumRegistry::Reflect(TypeBuilder<EnumRegistry>& type) {
    type.Base<Asset>().Field("enums", &EnumRegistry::enums);
}

Ref<EnumRegistry> EnumRegistry::Instance() {
    // While no registry is found, each call tries to load it again.
    if (!*instance) *instance = Assets::LoadResource<EnumRegistry>("EnumRegistry");
    return *instance;
}

// Does not trigger loading, unlike `Instance`.
bool EnumRegistry::IsReady() {
    return bool(*instance);
}

Ref<EnumBase> EnumRegistry::GetEnum(std::string_view guid) {
    return Instance() ? Instance()->GetEnumInstance(guid) : nullptr;
}

Ref<EnumBase> EnumRegistry::GetEnum(const TypeInfo& type) {
    return Instance() ? Instance()->GetEnumInstance(type) : nullptr;
}

Ref<EnumBase> EnumRegistry::FindEnum(std::string_view enumName) {
    const auto entry = std::ranges::find_if(Assets::Entries(), [&](const AssetEntry& candidate) {
        return candidate.Name() == enumName && IsEnum(candidate);
    });
    return entry == Assets::Entries().end() ? nullptr : GetEnum(entry->guid);
}

Ref<EnumItem> EnumRegistry::FindItem(std::string_view enumName, std::string_view fullName) {
    const Ref<EnumBase> holder = FindEnum(enumName);
    if (!holder) return nullptr;
    for (const Ref<EnumItem>& item : holder->AllItems()) {
        // The prefix is relative to the named enum. If Fruits derives from Foods, its Apple is
        // "Fruits/Apple" when asked of Foods and "Apple" when asked of Fruits. The asset name is
        // compared, not a name given to the item.
        if (item->GetPrefix(holder) + item->AssetName() == fullName) return item;
    }
    return nullptr;
}

std::vector<Ref<EnumBase>> EnumRegistry::EnumsInstance() {
    std::vector<Ref<EnumBase>> all = enums;
    for (const Ref<EnumBase>& other : Assets::LoadAll<EnumBase>()) {
        // The listed enums come first, in their own order, and are not repeated.
        if (std::ranges::count(enums, other) == 0) all.push_back(other);
    }
    return all;
}

Ref<EnumBase> EnumRegistry::GetEnumInstance(std::string_view guid) {
    for (const Ref<EnumBase>& listed : enums) {
        if (listed && listed->EnumGuid() == guid) return listed;
    }
    // The GUID may come from a save or a peer: nothing but an enum is loaded for it.
    const AssetEntry* entry = Assets::FindByGuid(guid);
    return entry && IsEnum(*entry) ? Assets::Load(*entry).As<EnumBase>() : nullptr;
}

Ref<EnumBase> EnumRegistry::GetEnumInstance(const TypeInfo& type) {
    const auto listed =
        std::ranges::find_if(enums, [&](const auto& each) { return each && Answers(&each->Type(), type); });
    Ref<EnumBase> found = listed != enums.end() ? *listed : nullptr;
    // Runs only if no listed enum answered, and stops at the first entry that loads as an enum.
    for (size_t i = 0; !found && i < Assets::Entries().size(); ++i) {
        const AssetEntry& entry = Assets::Entries()[i];
        if (Answers(Types::Find(entry.type), type)) found = Assets::Load(entry).As<EnumBase>();
    }
    while (found && found->BaseEnum() && Answers(&found->BaseEnum()->Type(), type)) found = found->BaseEnum();
    return found;
}

void EnumRegistry::OnLoad() {
    // The error is only logged: the registry loaded last becomes the shared one.
    if (*instance && *instance != this) Log::Error("Multiple instances of EnumRegistry found");
    *instance = this;
}

}
