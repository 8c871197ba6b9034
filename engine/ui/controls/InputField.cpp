/*
 * Lets the user edit a text while its object is selected. OnSelect starts the editing, OnUpdate
 * passes typed characters to Type and keys to Edit, and their changes go through Replace and
 * SetText, which notifies the listeners. EndEditing closes it. The caret position counts code
 * points, from 0 to the length of the text, and Show brings label, placeholder and caret into line
 * with the state.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/text/Unicode.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Engine {

constexpr float BlinkSeconds = 1.1f;

void InputValidator::Reflect(TypeBuilder<InputValidator>& type) {
    type.Base<Asset>();
}

void InputField::Reflect(TypeBuilder<InputField>& type) {
    type.Base<Selectable>().Field("label", &InputField::label).Required();
    type.Field("placeholder", &InputField::placeholder)
        .Field("caret", &InputField::caret)
        .Field("text", &InputField::text);
    type.Field("characterLimit", &InputField::characterLimit).Field("validator", &InputField::validator);
}

void InputField::SetText(std::string value) {
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // A copy, since a listener may change the text again.
    if (text != before) onValueChanged(std::string(text));
}

void InputField::SetTextWithoutNotify(std::string value) {
    // The caret keeps its distance from the end, which is right for typing, erasing and filtering alike.
    const int fromEnd = Unicode::Length(text) - caretPosition;
    // Decoding and encoding replaces malformed bytes, so the stored text is always well formed.
    text = Unicode::Encode(Unicode::Decode(value));
    // With abcd and the caret at 2, typing x gives length 5 and a distance of 2 from the end, so
    // the caret lands at 3. The clamp covers new texts shorter than that distance.
    caretPosition = Clamp(Unicode::Length(text) - fromEnd, 0, Unicode::Length(text));
    blinkTime = 0;
    Show();
}

void InputField::Focus() {
    if (IsInteractable()) EventSystem::Current().SetSelected(Owner());
}

void InputField::Unfocus() {
    if (focused) EventSystem::Current().SetSelected(nullptr);
}

void InputField::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    const std::optional<Vector2> point = label->GetRectTransform()->ScreenToLocal(event.position);
    if (!focused || !point) return;
    const auto distanceTo = [&](int position) { return std::abs(label->CaretX(position) - point->x); };
    // The caret itself holds the best position so far. Only the distance to the pointer counts, so
    // this works for text in either direction.
    for (int position = Unicode::Length(text); position >= 0; --position) {
        if (distanceTo(position) < distanceTo(caretPosition)) caretPosition = position;
    }
    blinkTime = 0;
}

void InputField::OnSelect(const UiEventData&) {
    focused = true;
    caretPosition = Unicode::Length(text);
    blinkTime = 0;
    Input::SetTextEntryActive(true);
    onSelect();
}

void InputField::OnSubmit(const UiEventData&) {
    if (!IsInteractable()) return;
    // Once unfocused, OnUpdate no longer takes in what was typed, so it is added here first.
    for (const char32_t character : Unicode::Decode(Input::TypedText())) Type(character);
    Unfocus();
    // Comes after Unfocus, so a listener that focuses the field again is not undone.
    onSubmit(std::string(text));
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

void InputField::EndEditing() {
    // Clears the flag before anything else, so a second call, even from a listener, does nothing
    // and onEndEdit is raised once per edit.
    if (!std::exchange(focused, false)) return;
    Input::SetTextEntryActive(false);
    Show();
    onEndEdit(std::string(text));
}

void InputField::OnUpdate() {
    if (!IsInteractable()) Unfocus();
    if (!focused) return;
    for (const char32_t character : Unicode::Decode(Input::TypedText())) Type(character);
    // Keys are applied after the characters typed in the same frame.
    for (const Key key : Input::KeyStrokes()) Edit(key);
    blinkTime += Time::UnscaledDelta();
    Show();
}

void InputField::Type(char32_t character) {
    // Control characters such as line breaks and tabs are dropped, from pasted text too. A limit
    // of 0 or less means no limit.
    if (Unicode::IsControl(character) || (characterLimit > 0 && Unicode::Length(text) >= characterLimit)) return;
    int position = caretPosition;
    // The validator may change the character, or refuse it by returning 0.
    if (validator) character = validator->Validate(text, position, character);
    if (character != 0) Replace(caretPosition, 0, {&character, 1});
}

void InputField::Edit(Key key) {
    const int length = Unicode::Length(text);
    // In right-to-left text the right arrow moves towards the start.
    const int rightwards = label->IsRightToLeft() ? -1 : 1;
    if (key == Key::Backspace && caretPosition > 0) {
        Replace(caretPosition - 1, 1, {});
    } else if (key == Key::Delete && caretPosition < length) {
        // The caret is moved on first because SetTextWithoutNotify keeps its distance from the
        // end. With abcd and the caret at 1, it goes to 2, the text shrinks to 3, and the caret is
        // back at 1.
        Replace(caretPosition++, 1, {});
    } else if (key == Key::Left || key == Key::Right) {
        caretPosition = Clamp(caretPosition + (key == Key::Right ? rightwards : -rightwards), 0, length);
    } else if (key == Key::Home || key == Key::End) {
        caretPosition = key == Key::Home ? 0 : length;
    } else if (key == Key::V && Input::KeyHeld(Key::Control)) {
        const std::string pasted = Clipboard::Text();
        // Each character goes through Type, so the limit and the validator hold for pasted text as
        // well, and listeners hear of every character added.
        for (const char32_t character : Unicode::Decode(validator ? validator->Pasted(pasted) : pasted))
            Type(character);
    }
    blinkTime = 0;
}

// Counts in code points. The start must lie within the text, while a count that reaches past the
// end is cut short.
void InputField::Replace(int start, int count, std::u32string_view with) {
    SetText(Unicode::Encode(Unicode::Decode(text).replace(size_t(start), size_t(count), with)));
}

void InputField::Show() {
    if (!label) return;
    label->wrap = false;
    label->SetLiteralText(text);
    if (placeholder) placeholder->SetEnabled(text.empty() && !focused);
    if (!caret) return;
    // Shown for the first 0.66 of every 1.1 seconds. Edits and clicks set the blink time back to
    // 0, so the caret is visible right after them.
    caret->SetEnabled(focused && Repeat(blinkTime, BlinkSeconds) < BlinkSeconds * 0.6f);
    const Vector3 position = caret->Owner()->LocalPosition();
    if (focused) caret->Owner()->SetLocalPosition({label->CaretX(caretPosition), position.y, position.z});
}

}
