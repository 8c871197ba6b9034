/*
 * Throws the error for a config of the wrong class, naming the class expected and the object's
 * actual one.
 */
#include "game/minigames/core/lifecycle/MiniGame.h"

namespace Corvane::Project {

void ThrowInvalidMiniGameConfig(const std::type_info& expected, const IMiniGameConfig& given) {
    throw InvalidOperationError(
        "The config on the given sequence step is of an invalid type! Expected '{}' but got '{}' instead",
        ShortTypeName(expected), ShortTypeName(typeid(given)));
}

}
