/*
 * Translates a term into the Text beside it. The setters store their value and then run Refresh,
 * which builds the shown string and font afresh from the stored fields. A language change runs it
 * too, but only between OnEnable and OnDisable, which take and drop the subscription.
 */
#include "engine/ui/graphics/Localize.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Engine {

void Localize::Reflect(TypeBuilder<Localize>& type) {
    type.Base<Component>().Field("term", &Localize::term).Shorthand();
    type.Field("secondaryTerm", &Localize::secondaryTerm).Field("parameters", &Localize::parameters);
}

void Localize::SetTerm(std::string value) {
    term = std::move(value);
    Refresh();
}

void Localize::SetTerm(std::string value, TermParameters values) {
    term = std::move(value);
    parameters = std::move(values);
    Refresh();
}

void Localize::SetSecondaryTerm(std::string value) {
    secondaryTerm = std::move(value);
    Refresh();
}

void Localize::SetParameter(std::string name, std::string value) {
    parameters[std::move(name)] = std::move(value);
    Refresh();
}

void Localize::Refresh() {
    const Ref<Text> text = GetComponent<Text>();
    if (!text || term.empty()) return;

    const std::string fontName = Localization::Translate(secondaryTerm);
    // An empty, unchanged or unknown font name leaves the text's font as it is.
    if (!fontName.empty() && (!text->font || text->font->AssetName() != fontName)) {
        if (const Ref<Font> font = Localization::FindFont(fontName)) text->font = font;
    }
    // The values are escaped in a copy, since escaping the stored ones would escape them again at
    // the next refresh.
    TermParameters shown = parameters;
    for (auto& [name, value] : shown) value = text->richText ? RichText::Escape(value) : value;
    text->SetText(Localization::Translate(term, shown));
}

void Localize::OnEnable() {
    languageChanged = Localization::LanguageChanged() += {this, &Localize::Refresh};
    // Catches up with a language change that came while it was disabled.
    Refresh();
}

void Localize::OnDisable() {
    languageChanged.Reset();
}

void Localize::OnValidate(Validation& validation) {
    validation.Expect(GetComponent<Text>() != nullptr, "there is no text on its object");
    Localization::Validate(validation, term);
    Localization::Validate(validation, secondaryTerm);
}

}
