/*
 * Checks two lookups that go through asset bundles, one filling images with sprites from a sheet
 * and one finding enums by type or guid. Both are given entries that can't be found, and must warn
 * about those and still deliver the rest.
 */
#include "app/language/LanguageConfig.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/assets/EnumRegistryAssetBundles.h"
#include "framework/assets/TextureBundleCache.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Framework {
namespace {

using BundledLookup = EngineTest;

TEST_F(BundledLookup, TheTextureCachePicksSpritesFromASheet) {
    for (const char* mode : {"Sync", "Async"}) {
        // Doubled braces come out of fmt as single ones, and the lone pair takes the mode. Images
        // and sprite references pair up by position: A gets IconPlay, while B's IconNone isn't in
        // the sheet and gives the warning.
        const auto root = Spawn(fmt::format(R"(
            TextureBundleCache: {{images: [A, B], spriteReferences: [[Icons, IconPlay], [Icons, IconNone]], syncMode: {}}}
            children: {{A: {{Image: {{}}}}, B: {{Image: {{}}}}}})",
                                            mode));
        root->GetComponent<TextureBundleCache>()->LoadAll();
        // The asynchronous mode needs frames to finish. The synchronous one runs them too, so both
        // meet the same checks.
        Frames(5);
        EXPECT_EQ(root->Find("A")->GetComponent<UiImage>()->GetSprite()->AssetName(), "IconPlay");
        EXPECT_THAT(TakeWarnings(), testing::ElementsAre("Failed to load sprite IconNone from bundle."));
    }
}

TEST_F(BundledLookup, TheRegistrySkipsEnumsThatCannotBeLoaded) {
    AddContent("Enum SceneConfigs: {items: [Nowhere]}");
    // The enum just added is the last entry, so its guid has to be read before more content is
    // added.
    const std::string unloadable = Assets::Entries().back().guid;
    const std::string languages = Project::LanguageConfigs::Values()->EnumGuid();
    const auto registry = MakeAsset<EnumRegistryAssetBundles>();
    // The three that can't be loaded come first, so a search by type has to get past them to reach
    // the languages.
    for (const std::string& guid : {std::string(), std::string("f00d"), unloadable, languages, languages}) {
        registry->enumAssetReferences.emplace_back(guid);
    }
    // Languages was listed twice, and one entry must remain for the lookups below.
    registry->RemoveDuplicateAssetReferenceEntries(registry->enumAssetReferences.back());
    EXPECT_EQ(registry->FindNumberOfGuidMatchesInAssetReferences(languages), 1);

    EXPECT_EQ(registry->GetEnumInstance(TypeOf<Project::LanguageConfig>()), Project::LanguageConfigs::Values());
    EXPECT_EQ(registry->GetEnumInstance(languages), Project::LanguageConfigs::Values());
    EXPECT_EQ(TakeWarnings().size(), 3u);
    // Inline content is in no bundle file of the content folder.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Could not load asset bundle")));
}

}
}
