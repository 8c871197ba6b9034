#pragma once

#include "engine/core/Signal.h"

#include <map>
#include <string>
#include <string_view>

namespace Corvane::Engine {

class Font;

/// Values for a text's marks: "{[0]}" and "{0}" both stand for the one named "0".
using TermParameters = std::map<std::string, std::string, std::less<>>;

/// The texts of the game in the current language. Right-to-left text stays in reading order; `Text` shapes it.
namespace Localization {

inline constexpr std::string_view FallbackLanguage = "en";

/// A code such as "en" or "pt-BR".
const std::string& Language();
/// Every `Localize` shows its new text before this returns.
void SetLanguage(std::string code);
Signal<>& LanguageChanged();
bool IsRightToLeft();
/// The codes that have any terms, in alphabetical order.
std::vector<std::string> Languages();
/// The term "Languages.Language_<code>"; the code itself without one.
std::string LanguageName(std::string_view code);

/// Whether the term has an English text.
bool HasTerm(std::string_view term);
/// The English terms that neither the language nor its parent gives a text for, in alphabetical order.
std::vector<std::string> Untranslated(std::string_view code);
/// Looks in the current language ("es-US"), its parent ("es") and English. A blank term gives an empty text, and an
/// unknown one itself, with a warning.
std::string Translate(std::string_view term, const TermParameters& parameters = {});
/// Fills the marks that have a value and leaves the rest. A part in double brackets, as in "[[{[0]} min]] [[{[1]} s]]",
/// is left out, with the spaces that joined it, when each mark in it is given "0" or an empty value.
std::string ApplyParameters(std::string_view text, const TermParameters& parameters);

/// For `OnValidate`: fails the bake unless the term is blank or known.
void Validate(Validation& validation, std::string_view term);
/// " Did you mean ...?"
std::string Suggest(std::string_view term);

/// Whoever can deliver the font that a language names, for as long as the delegate's target lives.
void SetFontSource(Delegate<Ref<Font>(const std::string& name)> source);
/// From the font source, or without one from the local assets.
Ref<Font> FindFont(const std::string& name);

}

/// A field that names a term, so that the baker checks it. Written in content as the key alone.
struct Term {
    static void Reflect(TypeBuilder<Term>& type);

    std::string key;

    operator const std::string&() const { return key; }
    std::string Translated() const { return Localization::Translate(key); }
    void OnValidate(Validation& validation) const { Localization::Validate(validation, key); }
};

}
