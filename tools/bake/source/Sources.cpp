/*
 * Loads the YAML files below a content folder into one list of entries and answers questions about
 * them. The constructor parses the files in parallel and then passes them one after another to
 * Add, which repeats, splits and indexes their entries. Find uses the index by name, and BundleOf
 * the one by folder. Add may move the entries in memory, so pointers and spans into them don't
 * outlive the next call of it.
 */
#include "tools/bake/source/Sources.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/reflection/ValueReader.h"
#include "engine/core/tasks/HandOver.h"
#include "tools/bake/source/Expression.h"
#include "tools/bake/source/SourceFiles.h"

#include <tbb/parallel_for.h>

namespace Corvane::Bake {

namespace fs = std::filesystem;

namespace {

/// Turns each entry that has an `each` into one entry for every element of its list, with that element as a parameter.
std::vector<Value> Repeated(std::vector<Value> bodies) {
    std::vector<Value> all;
    for (Value& body : bodies) {
        const Value loops = body.Take("each");
        if (loops.IsNull()) {
            all.push_back(std::move(body));
        } else if (loops.items.size() != 1 || !loops.items[0].IsList()) {
            loops.location.Error("a whole entry repeats over one list, written out: 'each: {{name: [A, B]}}'");
        } else {
            // For the key 'Template $name' and the list [A, B] this makes 'Template A' and
            // 'Template B'. An empty list makes no entry at all.
            for (const Value& element : loops.items[0].items) {
                Value parameters = Value::Map(body.location);
                parameters.Set(loops.items[0].key, element);
                std::ranges::copy(body["params"].items, std::back_inserter(parameters.items));
                Value& copy = all.emplace_back(body);
                copy.Set("params", parameters);
                copy.key =
                    Substitute(Value::Text(body.key), [&](std::string_view name) { return parameters[name]; }).text;
            }
        }
    }
    return all;
}

}

Sources::Sources(fs::path root) : root(std::move(root)) {
    std::vector<std::string> names;
    // `this->root` is needed here: the parameter of the same name has been moved from.
    for (const fs::path& file : FilesBelow(this->root)) {
        if (file.extension() == ".yaml") names.push_back(file.lexically_relative(this->root));
    }
    std::vector<Value> files(names.size());
    const Engine::HandedOver read([&](size_t i) {
        const auto text = ReadWholeFile(this->root / names[i]);
        // The text then counts as empty, which parses to nothing, so Add doesn't complain about
        // the file a second time.
        if (!text) Log::Error("{}: the file can't be read", names[i]);
        files[i] = ParseYaml(text.value_or(""), names[i]);
    });
    read.Give();
    tbb::parallel_for(size_t(0), names.size(), read);
    read.Collect();
    // Added in sorted order once the parallel part is over, so the order of the entries doesn't
    // depend on the threads.
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], std::move(files[i]));
}

std::span<const SourceEntry> Sources::Add(const std::string& fileName, Value file) {
    const size_t first = entries.size();
    if (!file.IsMap() && !file.IsNull()) {
        file.location.Error("a content file is a map of 'Kind Name:' entries");
        return {};
    }
    const std::string folder = fs::path(fileName).parent_path();
    for (Value& body : Repeated(std::move(file.items))) {
        // Split at the first space, so 'Template Big Tin' has the kind 'Template' and the name
        // 'Big Tin'.
        const size_t space = body.key.find(' ');
        if (space == std::string::npos) {
            body.location.Error("'{}' needs a kind and a name, as in 'Template Tin:'", body.key);
            continue;
        }
        // Braces initialise from left to right, so the key is read before the body is moved away.
        SourceEntry entry{body.key.substr(0, space), body.key.substr(space + 1), folder, std::move(body)};
        if (entry.kind == "Bundle") bundleOfFolder[folder] = entry.name;
        for (const Value& constant : entry.kind == "Constants" ? std::span(entry.body.items) : std::span<Value>()) {
            if (const Value* other = constants.Find(constant.key)) {
                constant.location.Error("${} is already defined at {}", constant.key, other->location.ToString());
            }
            constants.Set(constant.key, constant);
        }
        // Indexes are stored because `entries` moves its elements as it grows; this one is right
        // only before the push_back.
        byName.emplace(entry.name, entries.size());
        entries.push_back(std::move(entry));
    }
    return std::span(entries).subspan(first);
}

const SourceEntry* Sources::Find(std::span<const std::string> kinds, const Value& name,
                                 const SourceEntry* except) const {
    const auto fits = [&](const SourceEntry& entry) {
        return &entry != except && std::ranges::find(kinds, entry.kind) != kinds.end();
    };
    const auto pathOf = [](const SourceEntry& entry) { return entry.folder + "/" + entry.name; };
    const auto nearness = [&](const SourceEntry* entry) { return Nearness(pathOf(*entry), name.location); };

    std::vector<const SourceEntry*> found;
    // Only the last part of a path is looked up: 'wood/Tin' searches for 'Tin'. Without a slash
    // rfind gives npos, which + 1 turns into 0, so the whole name is used. The folders are checked
    // below.
    const auto [begin, end] = byName.equal_range(name.text.substr(name.text.rfind('/') + 1));
    for (auto at = begin; at != end; ++at) {
        const SourceEntry& entry = entries[at->second];
        if (fits(entry) && EndsWithPath(pathOf(entry), name.text)) found.push_back(&entry);
    }
    std::ranges::stable_sort(found, std::greater(), nearness);
    // With several matches the first must be strictly nearer than the second; a tie is reported
    // with both places.
    if (found.size() == 1 || (found.size() > 1 && nearness(found[0]) > nearness(found[1]))) return found[0];

    if (found.empty()) {
        std::vector<std::string> names;
        for (const SourceEntry& entry : entries) {
            if (fits(entry)) names.push_back(entry.name);
        }
        name.location.Error("there is no {} named '{}'.{}", fmt::join(kinds, " or "), name.text,
                            Suggestion(name.text, names));
    } else {
        name.location.Error("'{}' could be the entry at {} or the one at {}", name.text,
                            found[0]->body.location.ToString(), found[1]->body.location.ToString());
    }
    return nullptr;
}

// For 'ui/menu/icons' it tries that folder, then 'ui/menu', then 'ui', and falls back to the name
// 'ui'. An empty folder, that of files directly in the root, gives 'common' unless a bundle is
// declared there.
std::string Sources::BundleOf(std::string folder) const {
    if (const auto declared = bundleOfFolder.find(folder); declared != bundleOfFolder.end()) return declared->second;
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos) return BundleOf(folder.substr(0, slash));
    return folder.empty() ? "common" : folder;
}

std::map<std::string, std::vector<std::string>> Sources::BundleTags() const {
    std::map<std::string, std::vector<std::string>> tags;
    for (const SourceEntry& entry : entries) {
        if (entry.kind != "Bundle") continue;
        for (const Value& setting : entry.body.items) {
            // Logged, but the bundle's tags still count.
            if (setting.key != "tags") setting.location.Error("a bundle has only 'tags', not '{}'", setting.key);
        }
        for (const std::string& tag : ValueReader().Get<std::vector<std::string>>(entry.body["tags"])) {
            tags[tag].push_back(entry.name);
        }
    }
    return tags;
}

}
