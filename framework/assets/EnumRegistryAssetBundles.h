#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/enums/EnumRegistry.h"

#include <map>

namespace Corvane::Framework {

using AssetReferenceEnum = AssetReference<EnumBase>;

/// A registry that knows only the enums it lists, and loads each through the asset database when it is first asked for.
class EnumRegistryAssetBundles : public EnumRegistry {
public:
    static void Reflect(TypeBuilder<EnumRegistryAssetBundles>& type);

    Ref<EnumBase> GetEnumInstance(std::string_view guid) override;
    /// The first such lookup loads every listed enum.
    Ref<EnumBase> GetEnumInstance(const TypeInfo& type) override;

    int FindNumberOfGuidMatchesInAssetReferences(const std::string& enumGuid) const;
    /// Keeps the first reference to that enum.
    void RemoveDuplicateAssetReferenceEntries(AssetReferenceEnum assetReferenceEnum);

    std::vector<AssetReferenceEnum> enumAssetReferences;

private:
    /// Turns the enums that were listed directly into references.
    void OnValidate(Validation& validation) override;
    void CreateEnumTypeIndex();

    /// Also remembers the enums that failed to load.
    std::map<std::string, Ref<EnumBase>, std::less<>> guidToEnum;
    std::map<const TypeInfo*, Ref<EnumBase>> typeToEnum;
    bool enumTypeIndexInitialized = false;
};

}
