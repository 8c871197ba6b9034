#pragma once

#include "generated/Regions.h"

#include <string>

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

private:
    std::string token, character, displayName;
};

class Regions : public Enum<Region> {};

}
