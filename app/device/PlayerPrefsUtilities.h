#pragma once

#include <string>

namespace Corvane::Project::PlayerPrefsUtilities {

/// The preference key for something that belongs to one running game. Each has a data folder of its own, so the key
/// needs nothing added.
inline std::string GetUniqueKey(std::string key) {
    return key;
}

}
