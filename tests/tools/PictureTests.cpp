#include "devtools/DevTools.h"
#include "engine/render/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tools/bake/Baker.h"
#include "tools/bake/pictures/Icons.h"
#include "tools/bake/pictures/Preview.h"
#include "tools/bake/source/SourceFiles.h"

using namespace Corvane::Bake;
using testing::HasSubstr;

namespace {

struct PictureBaking : testing::Test {
    ScratchFolder folder;
    BakeOptions options{folder.Path() / "content", folder.Path() / "out", folder.Path() / "cache",
                        Corvane::Project::RegisterModulesWithDevTools};

    PictureBaking() {
        options.pipeline.importers = MakePipeline().importers;
        std::erase_if(options.pipeline.importers, [](const Importer& importer) { return importer.kind != "Model"; });
        options.pipeline.importers.at(0).cachedBy.clear();
        AddIcons(options.pipeline);
    }

    std::vector<std::string> Bake(const std::string& yaml) {
        WriteIfChanged(options.content / "a/File.yaml", yaml);
        return BakeContent(options);
    }

    Image LoadIcon() const {
        const Application application({.dataFolder = options.output});
        options.registerTypes();
        return Assets::Load<Sprite>("BallIcon")->texture->ToImage();
    }
};

TEST_F(PictureBaking, AnIconFillsItsSquareAndFollowsItsMaterialPastTheCache) {
    const auto bakeIn = [&](const std::string& color) {
        return Bake(
            "Model Ball: {sphere: 3, at: [40, 0, 7]}\nTemplate Ball: {MeshRenderer: {mesh: Ball, material: Paint}}\n"
            "Icon BallIcon: {of: Ball, size: 32}\nMaterial Paint: {lit: false, color: '" +
            color + "'}");
    };
    ASSERT_THAT(bakeIn("#FF0000"), testing::IsEmpty());
    const Image red = LoadIcon();
    EXPECT_TRUE(red.At(2, 16).a == 255 && red.At(16, 29).a == 255 && red.At(2, 2).a == 0);
    EXPECT_TRUE(red.At(16, 16).r > 200 && red.At(16, 16).b == 0);
    ASSERT_THAT(bakeIn("#0000FF"), testing::IsEmpty());
    EXPECT_EQ(LoadIcon().At(16, 16).r, 0);
    ASSERT_THAT(bakeIn("#FF0000"), testing::IsEmpty());
    EXPECT_EQ(LoadIcon(), red);
}

TEST_F(PictureBaking, MistakesInShadersMaterialsAndIconsFailTheBake) {
    const std::pair<const char*, const char*> cases[] = {
        {"Shader S: {surface: 's.colour.a = 1.0;'}", "colour"},
        {"Shader S: {keywords: _WET, surface: \"#ifdef _WET\\nsoggy;\\n#endif\"}", "soggy"},
        {"Shader S: {passes: 2, vertex: \"#if PASS == 1\\nlate;\\n#endif\"}", "late"},
        {"Shader S: {floats: {_Fill: 1}}\nMaterial M: {shader: S, floats: {_Fil: 0}}", "Did you mean '_Fill'?"},
        {"Material M: {keywords: _WET}", "no keyword '_WET'"},
        {"Icon I: Nothing", "Nothing"},
        {"Template Air: {}\nIcon I: Air", "has no meshes"},
    };
    for (const auto& [yaml, message] : cases)
        EXPECT_THAT(Bake(yaml), testing::ElementsAre(AllOf(testing::StartsWith("a/File.yaml:"), HasSubstr(message))))
            << yaml;
}

struct PreviewTest : EngineTest {};

TEST_F(PreviewTest, OnePictureLeavesNothingBehindForTheNext) {
    const auto show = [&](const char* path) {
        return PreviewAsset(*Assets::FindByPath(path), {.size = {64, 64}}, *application);
    };
    // Its mesh gets coarser copies once it has been drawn, and keeps them.
    (void)show("kitchen/Cherry.mesh");
    const Image cherry = show("kitchen/Cherry.mesh");
    EXPECT_GT(cherry.At(28, 20).r, cherry.At(28, 20).g + 80);
    EXPECT_NE(show("kitchen/KitchenWithHud.scene"), cherry);
    EXPECT_EQ(show("kitchen/Cherry.mesh"), cherry);
}

}
