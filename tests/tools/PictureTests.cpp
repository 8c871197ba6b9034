/*
 * Bakes models, icons, materials and shaders, then loads the results and looks at their pixels and
 * meshes. PictureBaking trims the pipeline to what pictures need and keeps its folders for a whole
 * test, so a second Bake meets the cache of the first. PreviewTest works on the engine's own
 * content instead and draws assets one after another in one application.
 */
#include "devtools/DevTools.h"
#include "engine/render/Mesh.h"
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
        // Only the Model importer stays, which is why at(0) below finds it; at() throws if it is
        // not there.
        std::erase_if(options.pipeline.importers, [](const Importer& importer) { return importer.kind != "Model"; });
        options.pipeline.importers.at(0).cachedBy.clear();
        AddIcons(options.pipeline);
    }

    // Writes the same file each time, so a bake replaces the content of the one before. Returns
    // the errors, empty on success.
    std::vector<std::string> Bake(const std::string& yaml) {
        WriteIfChanged(options.content / "a/File.yaml", yaml);
        return BakeContent(options);
    }

    // The application lives only for this call. The image is returned by value, so it can be
    // compared after later bakes.
    Image LoadIcon() const {
        const Application application({.dataFolder = options.output});
        options.registerTypes();
        return Assets::Load<Sprite>("BallIcon")->texture->ToImage();
    }
};

TEST_F(PictureBaking, AnIconFillsItsSquareAndFollowsItsMaterialPastTheCache) {
    // Only the material's colour changes between bakes. The icon reaches it through the template,
    // so the text of the icon's own entry stays the same. The ball sits far from the origin, so
    // the icon must frame the mesh where it is.
    const auto bakeIn = [&](const std::string& color) {
        return Bake(
            "Model Ball: {sphere: 3, at: [40, 0, 7]}\nTemplate Ball: {MeshRenderer: {mesh: Ball, material: Paint}}\n"
            "Icon BallIcon: {of: Ball, size: 32}\nMaterial Paint: {lit: false, color: '" +
            color + "'}");
    };
    ASSERT_THAT(bakeIn("#FF0000"), testing::IsEmpty());
    const Image red = LoadIcon();
    // In a square of 32 the ball's outline has a radius of nearly 16. The points 2 pixels from the
    // left side and from the end of the column lie inside it, while the corner at (2, 2) is about
    // 20 from the middle and stays clear.
    EXPECT_TRUE(red.At(2, 16).a == 255 && red.At(16, 29).a == 255 && red.At(2, 2).a == 0);
    EXPECT_TRUE(red.At(16, 16).r > 200 && red.At(16, 16).b == 0);
    ASSERT_THAT(bakeIn("#0000FF"), testing::IsEmpty());
    EXPECT_EQ(LoadIcon().At(16, 16).r, 0);
    // Going back to the first colour must give the first picture again, not the blue one baked in
    // between.
    ASSERT_THAT(bakeIn("#FF0000"), testing::IsEmpty());
    EXPECT_EQ(LoadIcon(), red);
}

TEST_F(PictureBaking, ALabelledModelAndItsIconAreMadeAgainForEachLanguageThatWordsItOtherwise) {
    // Nine languages have words here, but there are only six different ones: Jam, Konfitüre,
    // Mermelada, Doce, Geleia and ジャム. The others repeat English or their parent.
    ASSERT_THAT(Bake("Terms en: {Labels: {Jam: Jam}}\n"
                     "Terms de: {Labels.Jam: Konfitüre}\nTerms de-AT: {Labels.Jam: Konfitüre}\n"
                     "Terms nl: {Labels.Jam: Jam}\nTerms es: {Labels.Jam: Mermelada}\nTerms es-US: {Labels.Jam: Jam}\n"
                     "Terms pt: {Labels.Jam: Doce}\nTerms pt-BR: {Labels.Jam: Geleia}\nTerms ja: {Labels.Jam: ジャム}\n"
                     "Model Ball:\n  - {sphere: [1.6, 0.7, 0.2]}\n"
                     "  - {label: Labels.Jam, size: 0.12, width: 0.6, at: [0, 0, -0.2], color: '#FF0000'}\n"
                     "Template Ball: {MeshRenderer: {mesh: Ball, material: Paint}}\n"
                     "Icon BallIcon: {of: Ball, size: 32, pitch: 0, yaw: 0}\nMaterial Paint: {lit: false}"),
                testing::IsEmpty());
    // Declared before the references into its assets, so it outlives them.
    const Application application({.dataFolder = options.output});
    options.registerTypes();
    const Ref<Mesh> english = Assets::Load<Mesh>("Ball");
    Texture& picture = *Assets::Load<Sprite>("BallIcon")->texture;
    // Only what differs from English is stored.
    const auto storedIn = [](const Asset& asset, const LanguageVariants& variants, const char* language) {
        // at() throws if nothing is stored for the language.
        return Assets::Load(*Assets::FindByGuid(variants.guids.at(language)));
    };
    const Ref<Mesh> storedMesh = storedIn(*english, english->translations, "ja").As<Mesh>();
    ASSERT_TRUE(storedMesh);
    // The stored mesh is only a change and has no positions of its own; InLanguage is what gives a
    // mesh that can be drawn.
    EXPECT_TRUE(storedMesh->isChange);
    EXPECT_TRUE(storedMesh->Data().positions.empty());
    const Ref<Texture> storedPicture = storedIn(picture, picture.translations, "ja").As<Texture>();
    ASSERT_TRUE(storedPicture && storedPicture->changeAt);
    // The changed part must be under half of the icon: fewer than 512 of 1024 pixels.
    EXPECT_LT(storedPicture->Width() * storedPicture->Height(), 32 * 32 / 2);
    // Where the words are English's, or a region's are its parent's, the asset is shared.
    const std::pair<const char*, const char*> sameAs[] = {{"nl", "en"},    {"es-US", "en"}, {"fr", "en"},
                                                          {"de-AT", "de"}, {"es-MX", "es"}, {"de-CH", "de"}};
    for (const auto& [language, other] : sameAs) {
        EXPECT_EQ(english->InLanguage(language), english->InLanguage(other)) << language;
        EXPECT_EQ(&picture.InLanguage(language), &picture.InLanguage(other)) << language;
    }
    std::set<Mesh*> meshes;
    std::set<Texture*> pictures;
    for (const char* language : {"en", "de", "es", "pt", "pt-BR", "ja"}) {
        const Ref<Mesh> mesh = english->InLanguage(language);
        ASSERT_TRUE(mesh) << language;
        // A mesh of the label alone, or one that lost most of its body, would fall below a quarter
        // of the English triangles.
        EXPECT_GT(mesh->Data().TriangleCount(), english->Data().TriangleCount() / 4) << language;
        // Every word fits the box.
        EXPECT_LE(mesh->LocalBounds().size.x, 3.201f) << language;
        // The sets compare addresses, so they count separate assets and not separate contents.
        meshes.insert(mesh.Get());
        pictures.insert(&picture.InLanguage(language));
    }
    EXPECT_EQ(meshes.size(), 6u);
    EXPECT_EQ(pictures.size(), 6u);
    EXPECT_NE(picture.InLanguage("ja").ToImage(), picture.ToImage());
}

TEST_F(PictureBaking, MistakesInShadersMaterialsIconsAndLabelsFailTheBake) {
    // Each case must give exactly one error. The broken line in the `_WET` shader exists only with
    // that keyword on, and "late" only in the second pass, so the bake has to compile those
    // variants as well.
    const std::pair<const char*, const char*> cases[] = {
        {"Shader S: {surface: 's.colour.a = 1.0;'}", "colour"},
        {"Shader S: {keywords: _WET, surface: \"#ifdef _WET\\nsoggy;\\n#endif\"}", "soggy"},
        {"Shader S: {passes: 2, vertex: \"#if PASS == 1\\nlate;\\n#endif\"}", "late"},
        {"Shader S: {floats: {_Fill: 1}}\nMaterial M: {shader: S, floats: {_Fil: 0}}", "Did you mean '_Fill'?"},
        {"Material M: {keywords: _WET}", "no keyword '_WET'"},
        {"Icon I: Nothing", "Nothing"},
        {"Template Air: {}\nIcon I: Air", "has no meshes"},
        {"Terms en: {Jam: Jam}\nModel M: {label: Jm, size: 1}", "there is no term 'Jm'"},
        {"Terms en: {Jam: Jam}\nTerms ka: {Jam: ჯემი}\nModel M: {label: Jam, size: 1}", "no font has every letter"},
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
    // A blank or grey picture would also repeat perfectly, so this makes sure that something red
    // was drawn.
    EXPECT_GT(cherry.At(28, 20).r, cherry.At(28, 20).g + 80);
    // The scene with its HUD is drawn in between, and the cherry must then match pixel for pixel.
    EXPECT_NE(show("kitchen/KitchenWithHud.scene"), cherry);
    EXPECT_EQ(show("kitchen/Cherry.mesh"), cherry);
}

}
