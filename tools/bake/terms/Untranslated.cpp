/*
 * Lists the English terms that a language lacks, and merges finished translations back into the
 * content files. RunTerms reads the arguments, builds the TermTables from the YAML files and hands
 * them to Report or Apply. The list that Report prints has the shape Apply reads: code, then file,
 * then key and text. Both compare MarksOf the two texts, but Report only warns where Apply
 * refuses.
 */
#include "tools/bake/terms/Untranslated.h"

#include "engine/core/reflection/Value.h"
#include "tools/bake/source/SourceFiles.h"

#include <regex>
#include <set>

namespace Corvane::Bake {
namespace {

namespace fs = std::filesystem;
using Engine::Value;

constexpr std::string_view English = "en", Header = "Terms ";
constexpr const char* NewFileComment =
    "# Every language but the five with files of their own; one block each, in the order of Languages.yaml.\n";
constexpr const char* Usage = "usage: cremio-bake terms --content FOLDER [--count] [CODE...]\n"
                              "       cremio-bake terms --content FOLDER --apply FILE\n";

// Joins nested keys with dots, so a title nested under hud and a flat "hud.title" fill the same
// key. The first text stays when a key turns up twice, as emplace does not overwrite.
void Flatten(const Value& value, const std::string& key, const std::string& file,
             std::map<std::string, TermTables::Text>& table) {
    if (value.IsMap()) {
        for (const Value& item : value.items) Flatten(item, key.empty() ? item.key : key + "." + item.key, file, table);
    } else if (value.IsText()) {
        table.emplace(key, TermTables::Text{value.text, file});
    }
}

// "es-US" gives "es". A code without a hyphen comes back whole, so such a language is its own
// parent.
std::string ParentOf(const std::string& code) {
    return code.substr(0, code.find('-'));
}

// The newline that ends the last line does not open another: "a\nb\n" gives two lines. Empty lines
// in between are kept, so joining them again keeps the spacing.
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// The code of a line "Terms <code>:", or nothing.
std::optional<std::string> BlockCode(const std::string& line) {
    if (!line.starts_with(Header)) return std::nullopt;
    const size_t colon = line.find(':', Header.size());
    if (colon == line.npos) return std::nullopt;
    return line.substr(Header.size(), colon - Header.size());
}

/// A key of the file to apply names a file of translations inside the content folder.
bool IsContentFile(const fs::path& file) {
    // Joined to the content folder with `/`, an absolute path would replace it and a ".." part
    // would climb out of it.
    if (file.empty() || file.is_absolute() || file.extension() != ".yaml") return false;
    return std::ranges::none_of(file, [](const fs::path& part) { return part == ".." || part == "."; });
}

// The list goes to stdout, the warnings and the total to stderr, so a redirected list stays
// readable for Apply. Changed marks are only a warning and leave the return value at 0.
int Report(const TermTables& tables, std::span<const std::string> codes, bool countOnly, const fs::path& content) {
    const auto& english = tables.languages.at(std::string(English));
    size_t total = 0;
    if (!countOnly) fmt::print("# Translate each text and keep its marks, then: ./run terms --apply THIS-FILE\n");
    for (const std::string& code : codes) {
        const std::vector<std::string> missing = tables.Untranslated(code);
        total += missing.size();
        if (countOnly) {
            fmt::print("{:<6} {}\n", code, missing.size());
            continue;
        }
        if (missing.empty()) continue;
        std::map<std::string, std::vector<std::string>> byFile;
        for (const std::string& key : missing) byFile[tables.FileFor(key, code, content)].push_back(key);
        fmt::print("{}:\n", code);
        for (const auto& [file, keys] : byFile) {
            fmt::print("  {}:\n", file);
            for (const std::string& key : keys) fmt::print("    {}: {}\n", key, QuotedText(english.at(key).text));
        }
    }
    // A translation that lost or gained a mark shows the wrong thing whatever its words.
    for (const std::string& code : codes) {
        const auto found = tables.languages.find(code);
        if (found == tables.languages.end()) continue;
        for (const auto& [key, text] : found->second) {
            const auto source = english.find(key);
            if (source != english.end() && MarksOf(source->second.text) != MarksOf(text.text))
                fmt::print(stderr, "{}: '{}' in {} does not keep the marks of the English\n", code, key, text.file);
        }
    }
    fmt::print(stderr, "{} untranslated terms in {} languages\n", total, codes.size());
    return 0;
}

// Works in two passes: the terms are checked and their lines collected first, and files are
// written only if no error was found. One bad term thus holds back the whole change, and the
// errors come out together.
int Apply(const TermTables& tables, const fs::path& content, const fs::path& changes) {
    const std::optional<std::string> text = ReadWholeFile(changes);
    if (!text) {
        fmt::print(stderr, "error: cannot read {}\n", changes.string());
        return 1;
    }
    const Value root = ParseYaml(*text, changes.string());
    const auto& english = tables.languages.at(std::string(English));
    std::vector<std::string> errors;
    // By file, then by code: the lines to add.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> additions;
    size_t count = 0;
    for (const Value& language : root.items) {
        // May be the end iterator: a language of Languages.yaml that has no block yet is valid,
        // and none of its terms count as already translated.
        const auto known = tables.languages.find(language.key);
        if (language.key == English || std::ranges::count(tables.order, language.key) == 0) {
            errors.push_back(language.key == English
                                 ? std::string("English is what the other languages translate")
                                 : fmt::format("'{}' is no language of Languages.yaml", language.key));
            continue;
        }
        for (const Value& file : language.items) {
            if (!IsContentFile(file.key)) {
                errors.push_back(fmt::format("'{}' is no file of the content folder", file.key));
                continue;
            }
            for (const Value& term : file.items) {
                const auto source = english.find(term.key);
                const std::string where = term.location.ToString();
                if (!term.IsText()) {
                    errors.push_back(fmt::format("{}: '{}' needs a text", where, term.key));
                } else if (source == english.end()) {
                    errors.push_back(fmt::format("{}: '{}' has no English text", where, term.key));
                } else if (known != tables.languages.end() && known->second.contains(term.key)) {
                    errors.push_back(fmt::format("{}: '{}' is already translated in {}", where, term.key,
                                                 known->second.at(term.key).file));
                } else if (MarksOf(term.text) != MarksOf(source->second.text)) {
                    errors.push_back(
                        fmt::format("{}: '{}' must keep the marks of \"{}\"", where, term.key, source->second.text));
                } else {
                    // The two leading spaces put the line inside its block, since AddToTermsBlock
                    // ends a block at text in the first column.
                    additions[file.key][language.key].push_back(
                        fmt::format("  {}: {}", term.key, QuotedText(term.text)));
                    ++count;
                }
            }
        }
    }
    for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
    if (!errors.empty()) {
        fmt::print(stderr, "Nothing was written.\n");
        return 1;
    }
    for (const auto& [file, byCode] : additions) {
        std::string written = ReadWholeFile(content / file).value_or(NewFileComment);
        // Each language is added to the result of the one before, so the file is written once
        // however many it gains.
        for (const auto& [code, lines] : byCode) written = AddToTermsBlock(written, code, lines, tables.order);
        WriteIfChanged(content / file, written);
    }
    fmt::print(stderr, "Added {} terms to {} files.\n", count, additions.size());
    return 0;
}

}

TermTables TermTables::Read(const fs::path& content) {
    TermTables tables;
    for (const fs::path& path : FilesBelow(content)) {
        if (path.extension() != ".yaml") continue;
        const std::optional<std::string> text = ReadWholeFile(path);
        // A plain text search spares parsing files without terms or languages. A file that merely
        // mentions the words passes here, but the entry keys below decide what is taken.
        if (!text || (text->find(Header) == text->npos && text->find("Enum LanguageConfigs") == text->npos)) continue;
        const std::string file = fs::relative(path, content).generic_string();
        const Value root = ParseYaml(*text, file);
        for (const Value& entry : root.items) {
            if (entry.key.starts_with(Header)) {
                Flatten(entry, "", file, tables.languages[entry.key.substr(Header.size())]);
            } else if (entry.key == "Enum LanguageConfigs") {
                for (const Value& item : entry["items"].items) {
                    const Value& code = item["with"]["code"];
                    if (code.IsText()) tables.order.push_back(code.text);
                }
            }
        }
    }
    // Gives English a table, even an empty one, because Report, Apply and FileFor fetch it with
    // at(), which throws on a missing key.
    tables.languages[std::string(English)];
    return tables;
}

// Walks the English keys in map order, so the result is sorted and a key found only in a
// translation is not listed.
std::vector<std::string> TermTables::Untranslated(const std::string& code) const {
    static const std::map<std::string, Text> none;
    const auto tableOf = [&](const std::string& name) -> const std::map<std::string, Text>& {
        const auto found = languages.find(name);
        return found == languages.end() ? none : found->second;
    };
    const auto &own = tableOf(code), &parent = tableOf(ParentOf(code));
    std::vector<std::string> missing;
    for (const auto& [key, text] : tableOf(std::string(English))) {
        if (!own.contains(key) && !parent.contains(key)) missing.push_back(key);
    }
    return missing;
}

// The key must be an English one, or at() throws. For English in "hud/menu/en.yaml" and the code
// "de", the candidates are hud/menu/de.yaml, hud/menu/Translations.yaml and hud/Translations.yaml;
// if none exists, the last is returned without being created.
std::string TermTables::FileFor(const std::string& key, const std::string& code, const fs::path& content) const {
    const fs::path folder = fs::path(languages.at(std::string(English)).at(key).file).parent_path();
    if (fs::exists(content / folder / (code + ".yaml"))) return (folder / (code + ".yaml")).generic_string();
    if (folder.empty()) return "Translations.yaml";
    fs::path top = *folder.begin();
    // The folder is relative, so parent_path ends in an empty path and stops the loop, with top
    // left at the first folder.
    for (fs::path above = folder; !above.empty(); above = above.parent_path()) {
        if (fs::exists(content / above / "Translations.yaml")) return (above / "Translations.yaml").generic_string();
        top = above;
    }
    return (top / "Translations.yaml").generic_string();
}

// "Press {[0]} to <b>jump</b>" gives "</b>", "<b>" and "{[0]}". Sorting lets a translation move
// its marks, while repeats stay in the list, so losing one of two equal marks still shows.
std::vector<std::string> MarksOf(std::string_view text) {
    // Also the brackets of an optional part, which a translation keeps around its own words.
    static const std::regex mark(R"(\{[^{}]*\}|<[^<>]*>|\[\[|\]\])");
    std::vector<std::string> marks;
    for (std::cregex_iterator match(text.data(), text.data() + text.size(), mark), end; match != end; ++match)
        marks.push_back(match->str());
    std::ranges::sort(marks);
    return marks;
}

// An escaped newline keeps a term on one line, which the line-based AddToTermsBlock needs.
std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    for (const char character : text) {
        switch (character) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += character;
        }
    }
    return quoted + "\"";
}

// Edits lines instead of writing parsed YAML back, so comments and formatting around the block
// survive.
std::string AddToTermsBlock(std::string_view file, const std::string& code, std::span<const std::string> lines,
                            std::span<const std::string> order) {
    std::vector<std::string> all = LinesOf(file);
    // A code missing from the order ranks as its size, behind the listed ones.
    const auto rank = [&](const std::string& other) { return std::ranges::find(order, other) - order.begin(); };
    const auto header = std::ranges::find(all, code, [](const std::string& line) { return BlockCode(line); });
    if (header != all.end()) {
        // The block runs up to the next text in the first column. The end then steps back over
        // blank lines, so new terms follow the last one and the gap before the next block stays;
        // it stops at the header if the block is empty.
        auto end = std::find_if(header + 1, all.end(),
                                [](const std::string& line) { return !line.empty() && line[0] != ' '; });
        while (end - 1 != header && (end - 1)->find_first_not_of(' ') == std::string::npos) --end;
        all.insert(end, lines.begin(), lines.end());
    } else {
        std::vector<std::string> block{fmt::format("{}{}:", Header, code)};
        block.insert(block.end(), lines.begin(), lines.end());
        // With the order en, de, fr and blocks for en and fr, a new de block goes in front of fr,
        // with a blank line after it.
        const auto later = std::ranges::find_if(all, [&](const std::string& line) {
            const std::optional<std::string> other = BlockCode(line);
            return other && rank(*other) > rank(code);
        });
        if (later != all.end()) {
            block.emplace_back();
            all.insert(later, block.begin(), block.end());
        } else {
            while (!all.empty() && all.back().find_first_not_of(' ') == std::string::npos) all.pop_back();
            if (!all.empty()) all.emplace_back();
            all.insert(all.end(), block.begin(), block.end());
        }
    }
    std::string joined;
    for (const std::string& line : all) joined += line + "\n";
    return joined;
}

// An option that lacks its value matches neither branch that needs one and, as it starts with a
// dash, ends in the usage text and 2.
int RunTerms(std::span<const std::string> arguments) {
    fs::path content, changes;
    bool countOnly = false;
    std::vector<std::string> codes;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == "--content" && hasValue) {
            content = arguments[++index];
        } else if (argument == "--apply" && hasValue) {
            changes = arguments[++index];
        } else if (argument == "--count") {
            countOnly = true;
        } else if (!argument.starts_with("-")) {
            codes.push_back(argument);
        } else {
            fmt::print(stderr, Usage);
            return 2;
        }
    }
    // Also catches a missing --content, as an empty path is no directory.
    if (!fs::is_directory(content)) {
        fmt::print(stderr, Usage);
        return 2;
    }
    const TermTables tables = TermTables::Read(content);
    // With --apply, the codes and --count have no effect.
    if (!changes.empty()) return Apply(tables, content, changes);
    if (codes.empty())
        std::ranges::copy_if(tables.order, std::back_inserter(codes),
                             [](const std::string& code) { return code != English; });
    return Report(tables, codes, countOnly, content);
}

}
