/*
 * Checks that the words on ingredient models are translated and still fit their models, by walking
 * one table of models, terms and icons. The first loop asks the localization for terms left
 * untranslated; the second compares the mesh and picture shown in a language with the English
 * ones. The current language is global state that the inner loop changes, so it goes back to the
 * fallback after a row, before the next row reads its English words.
 */
#include "engine/assets/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localization.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Project {
namespace {

struct IngredientLabels : EngineTest {};

/// Each model that carries the words of a term, and the picture of it on the clipboard where there is one.
TEST_F(IngredientLabels, ReadInEachLanguageOfTheGameAndFitTheirPackets) {
    const struct {
        const char *model, *term, *icon;
    } labelled[] = {
        {"Flour", "Labels.Flour", "FlourIcon"},    {"Rice", "Labels.Rice", "RiceIcon"},
        {"Milk", "Labels.Milk", "MilkIcon"},       {"MilkChocolate", "Labels.Choc", "MilkChocolateIcon"},
        {"Sugar", "Labels.Sugar", "SugarIcon"},    {"BakingPowderVariant", "Labels.Puff", "BakingPowderVariantIcon"},
        {"Butter", "Labels.Butter", "ButterIcon"}, {"ButterChocolate", "Labels.Fudge", "ButterChocolateIcon"},
        {"FlourSack", "Labels.Flour", nullptr},    {"MilkBottle", "Labels.Milk", nullptr},
        {"SugarJar", "Labels.Sugar", nullptr},
    };
    const std::vector<std::string> languages = Localization::Languages();
    // Stops the test when the list is short, since an empty list would let both loops pass without
    // checking anything.
    ASSERT_GT(languages.size(), 30u);
    for (const std::string& language : languages) {
        // None falls back to the English words.
        for (const auto& each : labelled)
            EXPECT_THAT(Localization::Untranslated(language), testing::Not(testing::Contains(each.term))) << language;
    }
    for (const auto& [model, term, icon] : labelled) {
        const Ref<Mesh> english = Assets::Load<Mesh>(model);
        ASSERT_TRUE(english) << model;
        const Ref<Sprite> picture = icon ? Assets::Load<Sprite>(fmt::format("mixing/ingredients/{}", icon)) : nullptr;
        // A named icon that fails to load differs here, while a row with a null icon passes as
        // false on both sides.
        ASSERT_EQ(bool(picture), bool(icon)) << model;
        const std::string englishWords = Localization::Translate(term);
        Bounds packet = english->LocalBounds();
        packet.size += Vector3(0.002f);
        for (const std::string& language : languages) {
            Localization::SetLanguage(language);
            const bool sameWords = Localization::Translate(term) == englishWords;
            const Ref<Mesh> shown = english->InLanguage(language);
            // The very same mesh must come back where a language spells the term as English does,
            // and another one where it does not.
            EXPECT_EQ(shown == english, sameWords) << model << " in " << language;
            // Longer words are written smaller, within the label.
            const Bounds bounds = shown->LocalBounds();
            EXPECT_TRUE(packet.Contains(bounds.Min()) && packet.Contains(bounds.Max()))
                << model << " in " << language << " reads " << Localization::Translate(term);
            if (picture)
                EXPECT_EQ(&picture->texture->InLanguage(language) == picture->texture.Get(), sameWords)
                    << icon << " in " << language;
        }
        Localization::SetLanguage(std::string(Localization::FallbackLanguage));
    }
}

}
}
