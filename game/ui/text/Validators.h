#pragma once

#include "engine/ui/controls/InputField.h"

namespace Corvane::Project {

/// Takes letters of any script, in upper case.
class UpperCaseCharactersValidator final : public InputValidator {
public:
    char32_t Validate(const std::string& text, int& position, char32_t character) const override;
};

/// Takes A to Z, in upper case. A pasted link to a room gives its code.
class RoomCodeCharactersValidator final : public InputValidator {
public:
    static bool IsBasicLetter(char32_t character);
    char32_t Validate(const std::string& text, int& position, char32_t character) const override;
    std::string Pasted(std::string_view text) const override;
};

}
