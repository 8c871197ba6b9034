// cremio-accessors CONTENT OUT: writes OUT/<Name>.h, with a function for each item, for every `Enum` entry in CONTENT.
// Mistakes in content are left to the baker, which explains them.

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// An enum without a `base` is a root, and its `base` stays empty.
struct EnumEntry {
    std::string base;
    std::vector<std::string> items;
};
using Enums = std::map<std::string, EnumEntry>;

// A file that can't be opened reads as empty text.
std::string ReadFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

/// An unchanged file keeps its date, so that nothing is compiled again.
void WriteIfChanged(const fs::path& path, const std::string& text) {
    if (fs::exists(path) && ReadFile(path) == text) return;
    // The flush comes before the test because a failed write might otherwise show only when the
    // stream closes, where nobody looks.
    if (!(std::ofstream(path) << text << std::flush)) throw std::runtime_error("can't write " + path.string());
}

/// "Name" of "Class Name".
std::string LastWord(const std::string& key) {
    // Without a space, `rfind` gives `npos`, and adding 1 wraps to 0, so the whole key is
    // returned.
    return key.substr(key.rfind(' ') + 1);
}

EnumEntry ReadEnum(const YAML::Node& body) {
    EnumEntry entry;
    // A body that isn't a map still counts as an enum, one with no base and no items.
    if (!body.IsMap()) return entry;
    if (body["base"]) entry.base = body["base"].Scalar();
    const YAML::Node items = body["items"];
    for (const auto& item : items) {
        // Items may be a list of names or a map keyed by them; in a map only the key matters here.
        entry.items.push_back(LastWord(items.IsMap() ? item.first.Scalar() : item.Scalar()));
    }
    return entry;
}

Enums ReadEnums(const fs::path& content) {
    Enums enums;
    for (const auto& file : fs::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".yaml") continue;
        const std::string text = "\n" + ReadFile(file.path());
        // Files without an unindented `Enum` entry are never parsed, so their mistakes can't stop
        // this tool.
        if (text.find("\nEnum ") == text.npos) continue;
        try {
            for (const auto& entry : YAML::Load(text)) {
                const std::string& key = entry.first.Scalar();
                if (key.starts_with("Enum ")) enums[LastWord(key)] = ReadEnum(entry.second);
            }
        } catch (const YAML::Exception& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", file.path().string(), error.mark.line, error.msg));
        }
    }
    return enums;
}

/// Adds the items of an enum and of those derived from it, the latter as "Derived/Item".
void CollectItems(const Enums& enums, const std::string& name, const std::string& prefix,
                  std::set<std::string>& items) {
    for (const std::string& item : enums.at(name).items) items.insert(prefix + item);
    for (const auto& [other, entry] : enums) {
        // The prefix lists the enums passed on the way down, and the slashes make only whole names
        // match. If A and B derive from each other, a walk from A reaches "B/A/" and stops there,
        // since "/B/A/" holds "/B/". Without this the recursion would not end.
        const bool isCircle = ("/" + prefix).find("/" + other + "/") != prefix.npos;
        if (entry.base == name && !isCircle) CollectItems(enums, other, prefix + other + "/", items);
    }
}

/// Empty for a name that can't be one.
std::string Identifier(std::string name) {
    // A derived item such as "Metal/iron" becomes "Metal_iron"; only the very first letter is
    // raised to upper case.
    std::ranges::replace(name, '/', '_');
    const auto fits = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    if (name.empty() || !std::isalpha(uint8_t(name[0])) || !std::ranges::all_of(name, fits)) return {};
    name[0] = char(std::toupper(name[0]));
    return name;
}

std::string Header(const Enums& enums, const std::string& name) {
    std::string text = fmt::format("// Written by cremio-accessors from the content's `Enum {0}`. Don't edit it.\n"
                                   "#pragma once\n\n#include \"framework/core/enums/Enum.h\"\n\n"
                                   "namespace Corvane::Framework {{\n\n"
                                   "template <class T> class {0}Accessors : public EnumAccessors<T> {{\npublic:\n",
                                   name);
    // The set drops duplicates and sorts, so the header's text doesn't depend on the order in
    // which files were read.
    std::set<std::string> items;
    CollectItems(enums, name, "", items);
    for (const std::string& item : items) {
        if (Identifier(item).empty()) continue;
        // The function has the identifier's name, but the lookup uses the item's own name, slashes
        // included. Doubled braces are how fmt writes a single one.
        text += fmt::format("    static Ref<T> {}() {{\n        static AppStatic<Ref<EnumItem>> cache;\n"
                            "        return EnumAccessors<T>::Find(cache, \"{}\", \"{}\");\n    }}\n",
                            Identifier(item), name, item);
    }
    // The inherited one gives the root enum; a list of its own, even an empty one, answers itself.
    if (!enums.at(name).base.empty()) {
        text += fmt::format("    static Ref<Enum<T>> Values() {{\n        static AppStatic<Ref<EnumBase>> cache;\n"
                            "        if (!*cache) *cache = EnumRegistry::FindEnum(\"{}\");\n"
                            "        return CheckedCast<Enum<T>>(*cache);\n    }}\n",
                            name);
    }
    return text + "};\n\n}\n";
}

}

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: cremio-accessors CONTENT OUT");
    const fs::path out = argv[2];
    const Enums enums = ReadEnums(argv[1]);
    std::string headers;
    for (const auto& [name, entry] : enums) {
        // An enum gets a header only if its name is already a valid identifier starting with a
        // capital, because the name also serves as file and class name.
        if (Identifier(name) != name) continue;
        WriteIfChanged(out / (name + ".h"), Header(enums, name));
        headers += name + ".h\n";
    }
    // Removes headers of enums that have left the content. OUT must already exist, or the iterator
    // throws.
    for (const auto& file : fs::directory_iterator(out)) {
        if (file.path().extension() == ".h" && !enums.contains(file.path().stem())) fs::remove(file.path());
    }
    WriteIfChanged(out / "headers.txt", headers);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
