#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/controls/InputField.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

/// What a screen needs of a text field.
struct IUiInputField {
    virtual ~IUiInputField() = default;
    virtual Signal<const std::string&>& OnValueChanged() = 0;
    virtual const std::string& GetText() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual void SetCharacterLimit(int limit) = 0;
};

/// The game's text field: it clicks as it is typed in, and keeps emoji out and the text within its limit.
class PrettyInputField final : public Component, public IUiInputField {
public:
    static void Reflect(TypeBuilder<PrettyInputField>& type);

    static std::string GetStringWithoutEmojis(std::string_view value);

    Ref<InputField> GetInputField() const { return inputField; }
    Signal<const std::string&>& OnValueChanged() override { return inputField->onValueChanged; }
    const std::string& GetText() const override { return inputField->GetText(); }
    void SetText(std::string text) override { inputField->SetText(std::move(text)); }
    /// In code points.
    void SetCharacterLimit(int limit) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Filter(const std::string& value);

    Ref<InputField> inputField;
    int characterLimit = std::numeric_limits<int>::max();
    AudioPlayableOneShot typingSound;
    Subscription valueChanged;
};

}
