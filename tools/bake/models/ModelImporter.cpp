#include "tools/bake/models/ModelImporter.h"

#include "engine/text/Localization.h"
#include "tools/bake/models/Model.h"

#include <set>

namespace Corvane::Bake {
namespace {

std::string ParentOf(const std::string& language) {
    return language.substr(0, language.find('-'));
}

/// A model whose labels name terms is made again for each language that words them otherwise, and the English mesh
/// names those as its translations.
void ImportModel(Import& import) try {
    std::map<std::string, Value> included;
    const auto findModel = [&](const Recipe& name) {
        if (!included.contains(name.Text())) {
            std::optional<Value> body = import.ReadEntry("Model", name.Raw());
            if (!body) name.Fail("this model cannot be included");
            included[name.Text()] = std::move(*body);
        }
        return Recipe(included[name.Text()]);
    };
    // By term, and then by language code.
    std::map<std::string, std::map<std::string, std::string>> wordings;
    const std::string english(Localization::FallbackLanguage);
    // As the game looks a term up: in the language, its parent, and English.
    const auto wordsIn = [&](const std::string& language, const std::string& term) {
        const auto& texts = wordings.try_emplace(term, import.Wordings(term)).first->second;
        for (const std::string& tried : {language, ParentOf(language), english}) {
            if (const auto found = texts.find(tried); found != texts.end()) return found->second;
        }
        throw std::invalid_argument(fmt::format("there is no term '{}'", term));
    };
    // Every language's at the fineness that English's budget chose, so that all but the words come out the same.
    float tolerance = 0;
    const auto build = [&](const std::string& language) {
        PieceContext context{.findModel = findModel,
                             .translate = [&](const std::string& term) { return wordsIn(language, term); }};
        return BuildModel(Recipe(import.body), std::move(context), &tolerance);
    };

    const MeshData englishMesh = build(english);
    const std::vector<uint8_t> bytes = englishMesh.Encode();
    const size_t main = import.assets.size();
    const std::string guid =
        import.Emit("Mesh", Value::Map(import.body.location), {bytes.begin(), bytes.end()}).entry.guid;
    if (wordings.empty()) return;
    const auto wordingIn = [&](const std::string& language) {
        std::vector<std::string> words;
        for (const auto& [term, texts] : wordings) words.push_back(wordsIn(language, term));
        return words;
    };
    std::set<std::string> languages;
    for (const auto& [term, texts] : wordings) {
        for (const auto& [language, text] : texts) languages.insert(language);
    }
    const std::vector<std::string> englishWording = wordingIn(english);
    std::map<std::vector<std::string>, std::string> meshOfWording{{englishWording, guid}};
    Value translations = Value::Map(import.body.location);
    for (const std::string& language : languages) {
        const std::vector<std::string> wording = wordingIn(language);
        // A region that reads as English needs saying so only where its parent reads otherwise.
        if (wording == englishWording && (language == ParentOf(language) || wordingIn(ParentOf(language)) == wording))
            continue;
        auto [mesh, isNew] = meshOfWording.try_emplace(wording);
        if (isNew) {
            // Mostly only the words differ, and only they are stored.
            const MeshData translated = build(language);
            Value fields = Value::Map(import.body.location);
            std::vector<uint8_t> payload;
            if (const std::optional<MeshChange> change = MeshChange::Between(englishMesh, translated)) {
                fields.Set("isChange", Value::Text("true"));
                payload = change->Encode();
            } else {
                payload = translated.Encode();
            }
            mesh->second =
                import.Emit("Mesh", std::move(fields), {payload.begin(), payload.end()}, language).entry.guid;
        }
        translations.Set(language, Value::Text(mesh->second, import.body.location));
    }
    import.assets[main]
        .fields.Set("translations", Value::Map(import.body.location))
        .Set("guids", std::move(translations));
} catch (const RecipeError& error) {
    Log::Error(error.what());
}

}

Importer ModelImporter() {
    return {"Model",
            ImportModel,
            {"tools/bake/models", "tools/bake/Recipe.cpp", "engine/geometry", "engine/render/MeshData.cpp"}};
}

}
