#pragma once

#include "generated/Regions.h"

#include <cctype>
#include <string_view>

namespace Corvane::Project {

/// A group of the room service's servers.
class Region : public EnumItem, public RegionsAccessors<Region> {
public:
    static void Reflect(TypeBuilder<Region>& type) {
        type.Base<EnumItem>()
            .Field("token", &Region::token)
            .Field("character", &Region::character)
            .Field("displayName", &Region::displayName);
    }

    /// The service's name for it.
    const std::string& Token() const { return token; }
    /// The first letter of its room codes.
    const std::string& Character() const { return character; }
    const std::string& DisplayName() const { return displayName; }

    /// The region whose letter begins the code, in either case; none for an empty code or an unknown letter.
    static Ref<Region> GetRegionFromRoomCode(std::string_view code) {
        if (code.empty()) return nullptr;
        const auto upper = [](char letter) { return char(std::toupper(static_cast<unsigned char>(letter))); };
        for (const Ref<Region>& region : Values()->Items()) {
            if (region->character.size() == 1 && upper(region->character[0]) == upper(code[0])) return region;
        }
        return nullptr;
    }

private:
    std::string token, character, displayName;
};

class Regions : public Enum<Region> {};

}
