/*
 * Adds the font, text material and terms types in one call.
 */
#include "engine/text/TextTypes.h"

#include "engine/core/Reflection.h"
#include "engine/text/Font.h"
#include "engine/text/Terms.h"

namespace Corvane::Engine {

void RegisterTextTypes() {
    Types::Add<Font, TextMaterial, Terms>();
}

}
