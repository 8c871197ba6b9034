/*
 * Provides a component that tags templates, a mark that ties settings classes to their keys, and
 * helpers that read that key and recognise hidden files.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/core/authoring/IPreventHiding.h"
#include "framework/core/enums/EnumItemSet.h"

#include <filesystem>

namespace Corvane::Framework {

/// Marks a settings class with the key under which a tool keeps it for each asset.
struct AssetMetaDataAttribute {
    std::string SettingsKey;
};

namespace AssetMetaDataUtility {

// Throws for a class without the mark, so mark it in its Reflect first.
template <class SettingsClass> const std::string& GetSettingsKey() {
    const TypeInfo& type = TypeOf<SettingsClass>();
    if (const auto* mark = type.FindMark<AssetMetaDataAttribute>()) return mark->SettingsKey;
    throw Error("Expected {} to have UserMetaDataAttribute", type.name);
}

inline bool IsHidden(const std::filesystem::path& path) {
    // Only the last element counts: "art/.draft.png" is hidden, "art/.cache/tile.png" is not.
    return path.filename().native().starts_with('.');
}

}

class AssetTag final : public EnumItem {};
class AssetTags final : public Enum<AssetTag> {};
using AssetTagSet = EnumItemSet<AssetTag>;

/// Tags a template, for tools.
class AssetInfo final : public Component, public IPreventHiding {
public:
    static void Reflect(TypeBuilder<AssetInfo>& type) {
        type.Base<Component>().Field("assetTagSet", &AssetInfo::assetTagSet).Shorthand();
    }

    AssetTagSet assetTagSet;
};

}
