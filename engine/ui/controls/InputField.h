#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/ui/controls/Selectable.h"

namespace Corvane::Engine {

class Graphic;
class Text;
enum class Key;

/// Decides about each character that is typed into a field.
class InputValidator : public Asset {
public:
    static void Reflect(TypeBuilder<InputValidator>& type);

    /// The character to insert at `position`, which it then advances; or 0 to refuse it.
    virtual char32_t Validate(const std::string& text, int& position, char32_t character) const = 0;
    /// What of a pasted text to type, each character then validated. All of it unless a validator knows better.
    virtual std::string Pasted(std::string_view text) const { return std::string(text); }
};

/// One line of text that the player types while it is selected. Positions and the limit count code points.
class InputField final : public Selectable, public IDeselectHandler, public ISubmitHandler {
public:
    static void Reflect(TypeBuilder<InputField>& type);

    const std::string& GetText() const { return text; }
    /// Neither the limit nor the validator applies.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool IsFocused() const { return focused; }
    /// Selects it, which brings up the keyboard.
    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEventData& event) override;
    void OnSelect(const UiEventData& event) override;
    void OnDeselect(const UiEventData& event) override { EndEditing(); }
    void OnSubmit(const UiEventData& event) override;

    /// Only when it changes.
    Signal<const std::string&> onValueChanged;
    /// It got the focus.
    Signal<> onSelect;
    /// Enter was pressed.
    Signal<const std::string&> onSubmit;
    /// It lost the focus, in whatever way.
    Signal<const std::string&> onEndEdit;

    /// 0 for none.
    int characterLimit = 0;
    Ref<InputValidator> validator;

private:
    void OnEnable() override { Show(); }
    void OnDisable() override;
    void OnUpdate() override;
    void Type(char32_t character);
    void Edit(Key key);
    void Replace(int start, int count, std::u32string_view with);
    void EndEditing();
    void Show();

    std::string text;
    Ref<Text> label;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    /// A child of the label.
    Ref<Graphic> caret;

    bool focused = false;
    int caretPosition = 0;
    float blinkTime = 0;
};

}
