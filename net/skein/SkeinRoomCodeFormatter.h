#pragma once

#include <string>

namespace Corvane::Project {

/// The room service's name for a room: its code in capitals, whatever case the player typed it in.
struct SkeinRoomCodeFormatter {
    static std::string Format(std::string code) {
        for (char& c : code) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return code;
    }
};

}
