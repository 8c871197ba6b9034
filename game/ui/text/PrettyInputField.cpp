/*
 * Cleans the text of an engine input field each time it changes. Filter listens to the field,
 * strips emoji, then cuts the rest to the limit, writing back through SetText.
 */
#include "game/ui/text/PrettyInputField.h"

#include "engine/core/Reflection.h"
#include "engine/text/Unicode.h"

namespace Corvane::Project {

void PrettyInputField::Reflect(TypeBuilder<PrettyInputField>& type) {
    type.Base<Component>().Field("inputField", &PrettyInputField::inputField).Required();
    type.Field("characterLimit", &PrettyInputField::characterLimit)
        .Field("typingSound", &PrettyInputField::typingSound);
}

std::string PrettyInputField::GetStringWithoutEmojis(std::string_view value) {
    return Unicode::RemoveEmoji(value);
}

void PrettyInputField::SetCharacterLimit(int limit) {
    characterLimit = limit;
    inputField->characterLimit = limit;
}

void PrettyInputField::OnCreate() {
    SetCharacterLimit(characterLimit);
    // The subscription is kept so that OnDestroy can end it.
    valueChanged = inputField->onValueChanged += {this, &PrettyInputField::Filter};
}

void PrettyInputField::OnDestroy() {
    valueChanged.Reset();
}

void PrettyInputField::Filter(const std::string& value) {
    typingSound.Play(Owner());
    const std::string plain = GetStringWithoutEmojis(value);
    // Removal can only shorten the text, so an equal byte count means there is nothing to write
    // back.
    if (plain.size() != GetText().size()) SetText(plain);
    // The limit counts code points, unlike the bytes above. With a limit of 5, "abcdefg" becomes
    // "abcde".
    if (Unicode::Length(plain) >= characterLimit) SetText(Unicode::Truncate(plain, characterLimit));
}

}
