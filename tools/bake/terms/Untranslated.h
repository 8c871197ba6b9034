#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Bake {

/// The terms of a content folder, read straight from its files, so that they can be listed even while the bake fails.
struct TermTables {
    struct Text {
        std::string text;
        /// Below the content folder, such as "hud/en.yaml".
        std::string file;
    };

    /// By language code, then by key.
    std::map<std::string, std::map<std::string, Text>> languages;
    /// The codes of `Languages.yaml`, in its order.
    std::vector<std::string> order;

    static TermTables Read(const std::filesystem::path& content);

    /// The English keys that neither the language nor its parent ("es" for "es-US") gives a text for.
    std::vector<std::string> Untranslated(const std::string& code) const;
    /// Where a translation of the English term belongs: the language's own file beside the English if there is one,
    /// else the nearest `Translations.yaml` up to the top folder, else a new one in the top folder.
    std::string FileFor(const std::string& key, const std::string& code, const std::filesystem::path& content) const;
};

/// The marks ("{[0]}") and tags ("<b>") of a text, sorted, which a translation keeps.
std::vector<std::string> MarksOf(std::string_view text);
/// The text as a double-quoted YAML scalar.
std::string QuotedText(std::string_view text);
/// `file` with `lines` added at the end of its block "Terms <code>:". A missing block is made before the first block of
/// a language that comes later in `order`, or at the end.
std::string AddToTermsBlock(std::string_view file, const std::string& code, std::span<const std::string> lines,
                            std::span<const std::string> order);

/// `cremio-bake terms`, given what follows that word. Returns the exit code.
int RunTerms(std::span<const std::string> arguments);

}
