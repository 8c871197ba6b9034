/*
 * Looks up the game's texts by key and fills in their parameters. Tables are built per language on
 * first use and dropped when the asset catalogue has grown; Translate walks from the current
 * language over its parent to English and hands the text it finds to ApplyParameters. One shared
 * state holds the language, the tables and the font source, and a change of language is announced
 * through a signal.
 */
#include "engine/text/Localization.h"

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/text/Font.h"
#include "engine/text/Terms.h"

#include <set>

namespace Corvane::Engine {
namespace Localization {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::string language{FallbackLanguage};
    Signal<> languageChanged;
    std::map<std::string, Table, std::less<>> tables;
    /// The size of the asset catalogue, which only grows, when the tables were read.
    size_t catalogueSize = 0;
    // Terms already warned about. Clearing the tables does not clear this, so each is logged once.
    std::set<std::string, std::less<>> reported;
    Delegate<Ref<Font>(const std::string&)> fontSource;
};

AppStatic<State> state;

// Does not check for staleness itself: callers run ForgetStaleTables first, and must not hold the
// reference across another such call, which may clear the tables. A language without terms gets an
// empty table.
const Table& TableOf(std::string_view language) {
    if (const auto known = state->tables.find(language); known != state->tables.end()) return known->second;
    Table table;
    for (const Ref<Terms>& terms : Terms::Of(language)) {
        // emplace keeps the first text when several assets give the same key.
        for (const auto& [key, entry] : terms->entries) table.emplace(key, entry.text);
    }
    return state->tables.emplace(language, std::move(table)).first->second;
}

std::string_view WithoutRegion(std::string_view code) {
    // "pt-BR" becomes "pt"; a code without a hyphen comes back whole, because substr accepts npos
    // as its length.
    return code.substr(0, code.find('-'));
}

/// A bundle opened since the tables were read may bring terms of its own.
void ForgetStaleTables() {
    if (Assets::Entries().size() == state->catalogueSize) return;
    state->tables.clear();
    state->catalogueSize = Assets::Entries().size();
}

bool IsBlank(std::string_view term) {
    // Only spaces count as blank, and so does an empty term.
    return term.find_first_not_of(' ') == term.npos;
}

}

const std::string& Language() {
    return state->language;
}

void SetLanguage(std::string code) {
    if (code == state->language) return;
    // Stored before the signal is raised, so that listeners who translate already get the new
    // language.
    state->language = std::move(code);
    state->languageChanged();
}

Signal<>& LanguageChanged() {
    return state->languageChanged;
}

bool IsRightToLeft() {
    const std::string_view code = WithoutRegion(Language());
    return code == "ar" || code == "he" || code == "fa" || code == "ur";
}

std::vector<std::string> Languages() {
    std::set<std::string> codes;
    for (const AssetEntry& entry : Assets::Entries()) {
        if (entry.type == "Terms") codes.emplace(entry.Name());
    }
    return {codes.begin(), codes.end()};
}

std::string LanguageName(std::string_view code) {
    const std::string term = fmt::format("Languages.Language_{}", code);
    // HasTerm looks at English only, so a name given in other languages alone yields the code.
    // Asking first also avoids Translate's warning.
    return HasTerm(term) ? Translate(term) : std::string(code);
}

bool HasTerm(std::string_view term) {
    ForgetStaleTables();
    return TableOf(FallbackLanguage).contains(term);
}

std::vector<std::string> Untranslated(std::string_view code) {
    ForgetStaleTables();
    std::vector<std::string> missing;
    // TableOf may add tables during this loop, but that leaves a reference to another map entry
    // valid.
    for (const auto& [key, text] : TableOf(FallbackLanguage)) {
        if (!TableOf(code).contains(key) && !TableOf(WithoutRegion(code)).contains(key)) missing.push_back(key);
    }
    return missing;
}

std::string Translate(std::string_view term, const TermParameters& parameters) {
    if (IsBlank(term)) return {};
    ForgetStaleTables();
    for (const std::string_view language :
         {std::string_view(Language()), WithoutRegion(Language()), FallbackLanguage}) {
        // For "en" all three steps reach the same table, which costs lookups but changes nothing.
        const Table& table = TableOf(language);
        if (const auto found = table.find(term); found != table.end())
            return ApplyParameters(found->second, parameters);
    }
    if (state->reported.emplace(term).second) Log::Warning("There is no term '{}'", term);
    // An unknown term is returned as it stands, without its parameters filled in.
    return std::string(term);
}

namespace {

/// The name inside a mark that ends at `close`, or nothing when the brace opens no mark.
std::string_view MarkName(std::string_view text, size_t close, size_t& open) {
    // Searching backwards finds the nearest brace, so "{a {0}" holds the mark "0".
    open = text.rfind('{', close);
    std::string_view name = open == text.npos ? "" : text.substr(open + 1, close - open - 1);
    // "{[]}" ends up with an empty name and thus counts as no mark.
    if (name.starts_with('[') && name.ends_with(']')) name = name.substr(1, name.size() - 2);
    return name;
}

std::string FillMarks(std::string_view text, const TermParameters& parameters) {
    std::string result;
    // One pass, so that a value which looks like a mark stays as it is.
    for (size_t close = text.find('}'); close != text.npos; close = text.find('}')) {
        size_t open = 0;
        const std::string_view name = MarkName(text, close, open);
        const auto value = name.empty() ? parameters.end() : parameters.find(name);
        // A mark without a value is copied with its braces: "{0} of {1}" with only "0" given as
        // "3" becomes "3 of {1}".
        if (value == parameters.end())
            result += text.substr(0, close + 1);
        else
            result.append(text.substr(0, open)).append(value->second);
        text.remove_prefix(close + 1);
    }
    return result.append(text);
}

/// An optional part says nothing when it has marks and each of them is given "0" or an empty value.
bool SaysNothing(std::string_view part, const TermParameters& parameters) {
    bool marked = false;
    for (size_t close = part.find('}'); close != part.npos; close = part.find('}', close + 1)) {
        size_t open = 0;
        const std::string_view name = MarkName(part, close, open);
        if (name.empty()) continue;
        const auto value = parameters.find(name);
        // One mark with a real value, or with none given at all, keeps the whole part.
        if (value == parameters.end() || (!value->second.empty() && value->second != "0")) return false;
        marked = true;
    }
    return marked;
}

void TrimEnd(std::string& text) {
    // For a text of spaces alone npos + 1 wraps to 0, and everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
}

}

// Handles the optional parts in turn and fills the text around them. For "[[{[0]} min]] [[{[1]}
// s]]", the values "0" and "5" drop the first part and the space after it, giving "5 s"; "2" and
// "0" give "2 min ", which is trimmed to "2 min".
std::string ApplyParameters(std::string_view text, const TermParameters& parameters) {
    std::string result;
    // Optional parts are read from the text, never from a value, and the spaces that joined a part left out go with it.
    bool leftOut = false;
    for (size_t open = text.find("[["); open != text.npos; open = text.find("[[")) {
        const size_t close = text.find("]]", open + 2);
        // Without closing brackets the rest is ordinary text, brackets included.
        if (close == text.npos) break;
        std::string_view before = text.substr(0, open);
        // Leading spaces go only while nothing has been written. In the middle of a sentence the
        // space before the part was trimmed already, and the one after it must stay to separate
        // the words.
        if (leftOut && result.empty()) before.remove_prefix(std::min(before.find_first_not_of(' '), before.size()));
        result += FillMarks(before, parameters);
        const std::string_view part = text.substr(open + 2, close - open - 2);
        leftOut = SaysNothing(part, parameters);
        if (leftOut)
            TrimEnd(result);
        else
            result += FillMarks(part, parameters);
        text.remove_prefix(close + 2);
    }
    if (leftOut && result.empty()) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return result += FillMarks(text, parameters);
}

void Validate(Validation& validation, std::string_view term) {
    if (!IsBlank(term) && !HasTerm(term)) validation.Error("there is no term '{}'.{}", term, Suggest(term));
}

std::string Suggest(std::string_view term) {
    ForgetStaleTables();
    std::vector<std::string> keys;
    // Suggestions come from the English keys, the same set that HasTerm accepts.
    for (const auto& [key, text] : TableOf(FallbackLanguage)) keys.push_back(key);
    return Suggestion(term, keys);
}

void SetFontSource(Delegate<Ref<Font>(const std::string& name)> source) {
    state->fontSource = std::move(source);
}

Ref<Font> FindFont(const std::string& name) {
    // Once a source is set its answer is final; the local assets are not tried after it.
    return state->fontSource ? state->fontSource(name) : Assets::Load<Font>(name);
}

}

void Term::Reflect(TypeBuilder<Term>& type) {
    type.Field("key", &Term::key).Shorthand();
}

}
