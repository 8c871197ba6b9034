/*
 * Bakes a small content folder inside the scratch folder, then starts the application on the
 * result in place of the game's content. Bundles are ordinary files there, so a test can rename
 * one away and back to see how loading copes.
 */
#include "tests/support/BundleTest.h"

#include "devtools/DevTools.h"
#include "engine/platform/Files.h"
#include "framework/assets/loaders/AssetBundlePaths.h"
#include "tools/bake/Baker.h"
#include "tools/bake/BundleTags.h"
#include "tools/bake/models/ModelImporter.h"

namespace Corvane::Framework {
namespace {

constexpr BundleTest::ContentFile ContentFiles[] = {
    {"jam/Jam.yaml",
     "Bundle jam: {tags: preserves}\nTestJar Jam: {inner: Sugar, later: Lid}\nScene Cellar: {children: {Shelf: {}}}"},
    {"sugar/Sugar.yaml", "TestJar Sugar: {}"},
    {"lids/Lid.yaml", "Bundle pantry/lids: {}\nTestJar Lid: {}"},
    {"hen/Hen.yaml", "TestJar Hen: {inner: Egg}"},
    {"egg/Egg.yaml", "TestJar Egg: {inner: Hen}"},
};

void RegisterTypes() {
    Project::RegisterModulesWithDevTools();
    Types::Add<TestJar>();
}

}

BundleTest::BundleTest(std::span<const ContentFile> more) {
    // Ends the application that the base class has started, before the bake.
    application.reset();
    const auto content = scratch.Path() / "content", baked = scratch.Path() / "baked";
    for (const auto& [path, text] : ContentFiles) EXPECT_TRUE(WriteFileSafely(content / path, text));
    for (const auto& [path, text] : more) EXPECT_TRUE(WriteFileSafely(content / path, text));
    const Bake::Pipeline pipeline{.importers = {Bake::ModelImporter()}, .tables = {Bake::AddBundleTagTable}};
    EXPECT_THAT(Bake::BakeContent({content, baked, {}, RegisterTypes, pipeline}), testing::IsEmpty());

    // The baked folder lies directly in the scratch folder, by which EngineTest::AddEntries knows
    // that the content is the test's own.
    application.emplace(ApplicationOptions{.dataFolder = baked, .fixedFrameTime = 1.0f / 60, .seed = 1});
    RegisterTypes();
}

AssetReferenceScene BundleTest::Cellar() {
    return AssetReferenceScene::FromPath("jam/Cellar.scene");
}

void BundleTest::SetBundleMissing(std::string_view bundle, bool isMissing) {
    const std::filesystem::path present = AssetBundlePaths::GetAssetBundlePath(bundle),
                                hidden = present.string() + ".away";
    // Throws if the file to rename is not there, so calls for a bundle must alternate between away
    // and back.
    std::filesystem::rename(isMissing ? present : hidden, isMissing ? hidden : present);
}

}
