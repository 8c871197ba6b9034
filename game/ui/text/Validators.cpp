#include "game/ui/text/Validators.h"

#include "engine/text/Unicode.h"

namespace Corvane::Project {

char32_t UpperCaseCharactersValidator::Validate(const std::string&, int& position, char32_t character) const {
    if (!Unicode::IsLetter(character)) return 0;
    ++position;
    return Unicode::ToUpper(character);
}

bool RoomCodeCharactersValidator::IsBasicLetter(char32_t character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

char32_t RoomCodeCharactersValidator::Validate(const std::string&, int& position, char32_t character) const {
    if (!IsBasicLetter(character)) return 0;
    ++position;
    return Unicode::ToUpper(character);
}

}
