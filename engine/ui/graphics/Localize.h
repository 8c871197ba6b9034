#pragma once

#include "engine/scene/Component.h"
#include "engine/text/Localization.h"

namespace Corvane::Engine {

/// Keeps the text on its object showing a term in the current language.
class Localize final : public Component {
public:
    static void Reflect(TypeBuilder<Localize>& type);

    const std::string& GetTerm() const { return term; }
    /// The term " " shows nothing; an empty one leaves the text alone.
    void SetTerm(std::string value);
    /// Shows a term whose marks take these values, and no others.
    void SetTerm(std::string value, TermParameters values);
    /// A term whose text is the name of the font to use.
    const std::string& SecondaryTerm() const { return secondaryTerm; }
    void SetSecondaryTerm(std::string value);

    /// Fills "{[name]}" and "{name}". Tags in the value are shown, not obeyed, so it may be a player's name.
    void SetParameter(std::string name, std::string value);
    /// Translates again now.
    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnValidate(Validation& validation) override;

    std::string term, secondaryTerm;
    TermParameters parameters;
    Subscription languageChanged;
};

}
