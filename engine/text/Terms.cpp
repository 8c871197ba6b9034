/*
 * Reads a language's texts from nested content into a flat table, finds the tables of a language
 * among the assets, and checks them against each other. Parsing reports a key given twice within
 * one asset; validation reports keys shared between assets and keys that the fallback language
 * lacks.
 */
#include "engine/text/Terms.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/text/Localization.h"

namespace Corvane::Engine {
namespace {

// A map "menu" holding "play" becomes "menu.play". On a repeated key the first text is kept, and
// "menu.play" written out collides with the nested form too.
void Flatten(const Value& value, const std::string& key, Terms& terms) {
    if (value.IsMap()) {
        for (const Value& item : value.items) Flatten(item, key.empty() ? item.key : key + "." + item.key, terms);
    } else if (!value.IsText()) {
        value.location.Error("the term '{}' needs a text; quote one that starts with a bracket", key);
    } else if (!terms.entries.emplace(key, Terms::Entry{value.text, value.location}).second) {
        value.location.Error("the term '{}' is given twice", key);
    }
}

}

void Terms::Reflect(TypeBuilder<Terms>& type) {
    type.Base<Asset>().Parser([](ValueReader&, const Value& value, Terms& terms) {
        if (value.IsMap()) Flatten(value, "", terms);
        return value.IsMap();
    });
}

std::vector<Ref<Terms>> Terms::Of(std::string_view language) {
    std::vector<Ref<Terms>> found;
    // Loading may add to the table.
    for (size_t index = 0; index < Assets::Entries().size(); ++index) {
        const AssetEntry& entry = Assets::Entries()[index];
        if (entry.type != "Terms" || entry.Name() != language) continue;
        if (const Ref<Terms> terms = Assets::Load(entry).As<Terms>()) found.push_back(terms);
    }
    return found;
}

void Terms::OnValidate(Validation&) {
    for (const Ref<Terms>& other : Of(AssetName())) {
        // Compares only with the assets listed before this one, so a shared key is reported once
        // for each pair.
        if (other == this) break;
        for (const auto& [key, entry] : entries) {
            if (const auto twin = other->entries.find(key); twin != other->entries.end())
                entry.location.Error("the term '{}' is also at {}", key, twin->second.location.ToString());
        }
    }
    if (AssetName() == Localization::FallbackLanguage) return;
    for (const auto& [key, entry] : entries) {
        if (!Localization::HasTerm(key))
            entry.location.Error("the term '{}' has no English text.{}", key, Localization::Suggest(key));
    }
}

}
