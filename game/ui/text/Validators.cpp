/*
 * Filters characters as they are entered and extracts a room code from pasted text. Validate
 * returns 0 to refuse a character, or else moves the position past it and returns its upper-case
 * form.
 */
#include "game/ui/text/Validators.h"

#include "engine/text/Unicode.h"

namespace Corvane::Project {

char32_t UpperCaseCharactersValidator::Validate(const std::string&, int& position, char32_t character) const {
    if (!Unicode::IsLetter(character)) return 0;
    ++position;
    return Unicode::ToUpper(character);
}

bool RoomCodeCharactersValidator::IsBasicLetter(char32_t character) {
    // Plain ranges keep out accented letters such as é, which Unicode::IsLetter would accept.
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

char32_t RoomCodeCharactersValidator::Validate(const std::string&, int& position, char32_t character) const {
    if (!IsBasicLetter(character)) return 0;
    ++position;
    return Unicode::ToUpper(character);
}

std::string RoomCodeCharactersValidator::Pasted(std::string_view text) const {
    // The code follows "room=" in a link; a bare code is taken as it is.
    constexpr std::string_view Parameter = "room=";
    const size_t found = text.find(Parameter);
    if (found == std::string_view::npos) return std::string(text);
    const std::string_view rest = text.substr(found + Parameter.size());
    // "room=ABCD&x=1" gives "ABCD". With no delimiter the search returns npos, and substr then
    // takes everything that is left.
    return std::string(rest.substr(0, rest.find_first_of("&#")));
}

}
