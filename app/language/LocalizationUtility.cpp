/*
 * Helps with terms that have numbered marks, either by rewriting the marks as plain text or by
 * having Localization fill them.
 */
#include "app/language/LocalizationUtility.h"

#include "engine/text/Localization.h"

namespace Corvane::Project {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Goes on searching behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the search would never end.
    for (size_t at = text.find(from); at != text.npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}

std::string LocalizationUtility::GetLegacyFormattedParams(std::string text) {
    ReplaceAll(text, "{[", "{");
    ReplaceAll(text, "]}", "}");
    return text;
}

std::string LocalizationUtility::LocalizeTermWithArguments(std::string_view term,
                                                           const std::vector<std::string>& args) {
    TermParameters parameters;
    for (size_t index = 0; index < args.size(); ++index) parameters[std::to_string(index)] = args[index];
    return Localization::Translate(term, parameters);
}

}
