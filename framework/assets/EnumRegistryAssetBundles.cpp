/*
 * Resolves enums by GUID or by type from a list of asset references, and keeps what it loads in
 * two maps. A GUID lookup loads the one matching reference, while a type lookup goes through the
 * whole list, since the types are read from the loaded enums. Validation feeds that list by
 * turning directly listed enums into references.
 */
#include "framework/assets/EnumRegistryAssetBundles.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"

namespace Corvane::Framework {

void EnumRegistryAssetBundles::Reflect(TypeBuilder<EnumRegistryAssetBundles>& type) {
    type.Base<EnumRegistry>().Field("enumAssetReferences", &EnumRegistryAssetBundles::enumAssetReferences);
}

Ref<EnumBase> EnumRegistryAssetBundles::GetEnumInstance(std::string_view guid) {
    if (const auto known = guidToEnum.find(guid); known != guidToEnum.end()) return known->second;
    const auto reference = std::ranges::find(enumAssetReferences, guid, &AssetReferenceEnum::Guid);
    // A GUID that no reference carries is not stored, so one added to the list later is still
    // found.
    if (reference == enumAssetReferences.end()) return nullptr;
    return guidToEnum[reference->Guid()] = reference->Get();
}

Ref<EnumBase> EnumRegistryAssetBundles::GetEnumInstance(const TypeInfo& type) {
    CreateEnumTypeIndex();
    const auto found = typeToEnum.find(&type);
    return found != typeToEnum.end() ? found->second : nullptr;
}

int EnumRegistryAssetBundles::FindNumberOfGuidMatchesInAssetReferences(const std::string& enumGuid) const {
    return int(std::ranges::count(enumAssetReferences, enumGuid, &AssetReferenceEnum::Guid));
}

// The reference is taken by value, so a caller may pass an element of the list itself: std::remove
// shifts elements while it compares, and an alias into the list could change under it. Given A and
// the list A, B, A, C, A, removal starts at B and leaves A, B, C.
void EnumRegistryAssetBundles::RemoveDuplicateAssetReferenceEntries(AssetReferenceEnum assetReferenceEnum) {
    const auto first = std::ranges::find(enumAssetReferences, assetReferenceEnum);
    if (first == enumAssetReferences.end()) return;
    enumAssetReferences.erase(std::remove(first + 1, enumAssetReferences.end(), assetReferenceEnum),
                              enumAssetReferences.end());
}

void EnumRegistryAssetBundles::OnValidate(Validation&) {
    // The list is emptied as it is taken, so a second validation has nothing to convert. Matches
    // are counted anew for each entry, so an enum listed twice gets one reference. Null entries
    // are dropped.
    for (const Ref<EnumBase>& listed : std::exchange(enums, {})) {
        if (listed && FindNumberOfGuidMatchesInAssetReferences(listed->EnumGuid()) == 0)
            enumAssetReferences.emplace_back(listed->EnumGuid());
    }
}

void EnumRegistryAssetBundles::CreateEnumTypeIndex() {
    // The exchange comes before the play test, so the first call sets the flag either way. In play
    // an index built earlier is kept; outside play it is rebuilt on each call and picks up edits
    // to the list.
    if (std::exchange(enumTypeIndexInitialized, true) && Application::IsPlaying()) return;
    for (const AssetReferenceEnum& reference : enumAssetReferences) {
        if (!reference) {
            Log::Warning("Found an invalid AssetReferenceEnum in the EnumRegistry asset that does not have any enum "
                         "assigned (null). Please remove this element or make sure thatthe correct asset is assigned.");
        } else if (reference.AssetPath().empty()) {
            Log::Warning("Found an invalid AssetReferenceEnum in the EnumRegistry asset where the specified asset "
                         "cannot be found in the AssetBundleDatabase. This is most likely due to the asset being "
                         "deleted but not removed the the EnumRegistry.");
        } else if (const Ref<EnumBase> loaded = reference.Get()) {
            // Filed under its own type and its item type, so that a lookup by either finds it, and
            // under its GUID, which spares a later GUID lookup the load. If two enums share a
            // type, the later reference wins.
            typeToEnum[&loaded->Type()] = typeToEnum[loaded->EnumItemType()] = guidToEnum[loaded->EnumGuid()] = loaded;
        } else {
            Log::Warning("The enum {} could not be loaded, and is left out of the EnumRegistry.",
                         reference.AssetPath());
        }
    }
}

}
