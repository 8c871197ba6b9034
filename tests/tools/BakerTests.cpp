/*
 * Bakes small YAML files in a scratch folder and checks the messages, the loaded objects, the
 * bundles and the cache. A test writes its content, calls BakeContent and, if it loads anything,
 * calls Start afterwards, since Start opens a new application on the baked output. The reflected
 * types below are the kinds that the YAML names, so renaming a field or an enum member here
 * changes what the content and the expected messages must say.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/text/Terms.h"
#include "tests/support/EngineTest.h"
#include "tools/bake/Baker.h"
#include "tools/bake/source/SourceFiles.h"

using namespace Corvane::Bake;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// Low follows Off and so is 0. The values run from -1 to 256, a range that no single byte can
// hold.
enum class Heat { Off = -1, Low, High = 256 };

// It can refer to another asset of its own kind, so two of them can form a circle, as Lime and
// Mint do across two bundles below.
struct Flavour : Asset {
    static void Reflect(TypeBuilder<Flavour>& type) {
        type.Base<Asset>().Field("color", &Flavour::color).Field("pairsWith", &Flavour::pairsWith);
    }
    Color color;
    Ref<Flavour> pairsWith;
};

struct Stove : Component {
    static void Reflect(TypeBuilder<Stove>& type) {
        // Shorthand belongs to the field before it: `Stove: Lime` in the Row template sets flavour
        // without naming it.
        type.Base<Component>().Field("flavour", &Stove::flavour).Shorthand().Field("door", &Stove::door);
        type.Field("heat", &Stove::heat).Field("times", &Stove::times);
    }
    // Four entries pass and five fail, which the case with times [1, 2, 3, 4, 5] relies on.
    void OnValidate(Validation& validation) override { validation.Expect(times.size() < 5, "too many times"); }
    Ref<Flavour> flavour;
    Ref<SceneObject> door;
    Heat heat = Heat::Low;
    std::vector<int> times;
};

struct Cook : Component {
    // Because the field is required, an empty `Cook:` is an error and not a null reference.
    static void Reflect(TypeBuilder<Cook>& type) { type.Base<Component>().Field("stove", &Cook::stove).Required(); }
    Ref<Stove> stove;
};

struct Baking : testing::Test {
    // Used both by the bake, through the options, and by Start, so content is written and read
    // with the same set of types.
    static void RegisterTypes() { Types::Add<AssetBundleManifest, Terms, Flavour, Stove, Cook>(); }

    // The name is relative to the content folder, so "../code/Sample.cpp" lands beside it and is
    // not content.
    void Write(const char* name, const std::string& text) { WriteIfChanged(options.content / name, text); }
    // Call it after a bake. Types are registered once the new application exists, and references
    // taken from an earlier one must not be used again.
    void Start() {
        application.reset();
        application.emplace(ApplicationOptions{.dataFolder = options.output, .fixedFrameTime = 0.02f});
        RegisterTypes();
    }

    // Declared first because the options take their paths from it. Members are destroyed in
    // reverse order, so the application is gone before its folder.
    ScratchFolder folder;
    BakeOptions options{folder.Path() / "content", folder.Path() / "data", folder.Path() / "cache", RegisterTypes, {}};
    std::optional<LogCapture> log;
    std::optional<Application> application;
};

}

TEST_F(Baking, MistakesAreReportedWithFileLineAndAdvice) {
    // The number that opens most messages is the line of the mistake, counted from 1 within the
    // YAML of that case.
    const std::pair<const char*, const char*> cases[] = {
        {"Flavor Lime:", "1: there is no kind of asset called 'Flavor'. Did you mean 'Flavour'?"},
        {"Flavour Lime:\n  colour: '#00FF00'", "2: Flavour has no field 'colour'. Did you mean 'color'?"},
        {"Flavour Lime:\n  color: #00FF00", "2: expected a colour"},
        {"Flavour Lime:\n  pairsWith: Lim", "2: there is no Flavour named 'Lim'. Did you mean 'Lime'?"},
        {"Template Lime:\nFlavour Mint: {pairsWith: Lime}",
         "2: there is no Flavour named 'Lime'. a/Lime.template is not"},
        {"Template T:\n  Stov: {}", "2: there is no component 'Stov'. Did you mean 'Stove'?"},
        {"Template T:\n  Stove:\n    heat: Hi", "3: Heat has no member 'Hi'. Did you mean 'High'?"},
        {"Template T:\n  Stove: {times: [1, 2.5]}", "2: expected a whole number in range, found '2.5'"},
        {"Template T:\n  Stove: {times: [1, 2, 3, 4, 5]}", "2: Stove on T: too many times"},
        {"Template T:\n  position: [1, 2]", "2: expected 3 numbers, found 2"},
        {"Scene S:\n  children:\n    A: {Cook: }", "3: Cook on A: 'stove' is required"},
        {"Template T:\n  Stove: {door: Dor}\n  children: {Door: }",
         "2: there is no object or template named 'Dor'. Did"},
        {"Template T:\n  Cook: {stove: Door}\n  children: {Door: }", "2: T/Door has no Stove"},
        {"Template T:\n  Stove: {door: X}\n  children: {A: {children: {X: }}, B: {children: {X: }}}",
         "2: 'X' could be"},
        {"Template T: {use: U}\nTemplate U: {use: T}", "uses itself"},
        {"Template T: {use: U, with: {siz: 2}}\nTemplate U: {params: {size: 1}}",
         "1: there is no parameter 'siz'. Did"},
        {"Template T: {use: U, overrides: {Lid: }}\nTemplate U:", "1: there is no object 'Lid' to override"},
        {"Template T:\n  scale: $(1 / 0)", "2: the result is not a number"},
        {"Template T:\n  scale: $big", "2: there is no parameter or constant 'big'"},
        {"Template T:\n  scale: 1\n  scale: 2", "3: 'scale' is given twice"},
        {"Template T:\n  scale: [1\n", "end of sequence flow not found"},
        {"Flavour A: {guid: 12}", "1: a guid is 32"},
    };
    for (const auto& [yaml, message] : cases) {
        // Each case overwrites the same file, so the mistake before it is gone from the next bake.
        Write("a/File.yaml", yaml);
        const auto errors = BakeContent(options);
        // Stops here when nothing was reported, as errors[0] would then read past the end.
        ASSERT_FALSE(errors.empty()) << yaml;
        EXPECT_THAT(errors[0], testing::AllOf(testing::StartsWith("a/File.yaml:"), HasSubstr(message)));
    }
}

TEST_F(Baking, TemplatesNestInheritRepeatAndKeepTheirOwnNames) {
    // In Row, i runs through 0, 1 and 2 and the condition drops 1, which leaves Oven0 and Oven2.
    // LongRow then changes only Oven2: its knob goes, and `times+` appends 2 to the [1] that came
    // from Oven.
    Write("a/File.yaml", R"yaml(
Constants Sizes: {Gap: 2}
Flavour Lime: {color: "$(mix(#000000, #00FF00, 0.2))"}
Template Oven:
  params: {heat: Low}
  Stove: {door: Door, heat: $heat, times: [1]}
  children: {Door: , Knob: }
Template Row:
  children:
    Oven$i:
      each: {i: 3}
      if: $(i != 1)
      use: Oven
      with: {heat: High}
      position: [$(i * Gap), 0, 0]
      Stove: Lime
Template LongRow:
  use: Row
  overrides: {Oven2/Knob: remove, Oven2: {Stove: {times+: [2]}}}
)yaml");
    ASSERT_THAT(BakeContent(options), IsEmpty());
    Start();
    const auto row = Instantiate(Assets::Load<SceneObject>("LongRow"));
    ASSERT_EQ(row->ChildCount(), 2);
    const auto stove = row->Find("Oven2")->GetComponent<Stove>();
    // i is 2 and Gap is 2, so x is 4.
    EXPECT_EQ(stove->Owner()->Position(), Vector3(4, 0, 0));
    // Both ovens have a child called Door. The reference written in Oven must lead to the door of
    // the same copy.
    EXPECT_TRUE(stove->door == row->Find("Oven2/Door"));
    EXPECT_EQ(stove->heat, Heat::High);
    EXPECT_THAT(stove->times, ElementsAre(1, 2));
    // A fifth of the way from black to green is 0.2 * 255 = 51.
    EXPECT_EQ(Color32::From(stove->flavour->color), (Color32{0, 51, 0}));
    EXPECT_TRUE(row->Find("Oven0/Knob") && !row->Find("Oven2/Knob"));
}

TEST_F(Baking, BundlesKnowTheirDependenciesAndCloseWithTheirLastUser) {
    Write("a/File.yaml", "Flavour Lime: {pairsWith: Mint}");
    // Mint's file names its own bundle, while Lime's bundle takes the name of its folder, "a". The
    // two flavours refer to each other, so the bundles do too.
    Write("b/deep/File.yaml", "Bundle packs/b:\nFlavour Mint: {pairsWith: Lime}");
    ASSERT_THAT(BakeContent(options), IsEmpty());
    Start();
    const fs::path bundles = options.output / "AssetBundles";
    const auto manifest =
        AssetBundle::Open(bundles / "manifest.assetbundle")->Load("AssetBundleManifest").As<AssetBundleManifest>();
    EXPECT_THAT(manifest->AllBundles(), ElementsAre("a", "packs/b"));
    EXPECT_THAT(manifest->DirectDependencies("a"), ElementsAre("packs/b"));

    const auto a = AssetBundle::Open(bundles / "a.assetbundle"), b = AssetBundle::Open(bundles / "packs/b.assetbundle");
    const auto lime = a->Load("a/Lime.flavour").As<Flavour>(), mint = lime->pairsWith;
    EXPECT_TRUE(mint->pairsWith == lime);
    // Lime still needs Mint, so closing b alone must not unload it. A frame runs after each Close,
    // before the check.
    b->Close();
    application->RunFrame();
    EXPECT_TRUE(mint);
    a->Close();
    application->RunFrame();
    // Both must be gone, although the test still holds references to them: a Ref does not keep its
    // asset loaded here.
    EXPECT_FALSE(lime || mint);
}

TEST_F(Baking, ADamagedBundleIsALoadFailureWithAMessage) {
    Write("a/File.yaml", "Flavour Lime: {color: '#00FF00'}");
    ASSERT_THAT(BakeContent(options), IsEmpty());
    const fs::path file = options.output / "AssetBundles/a.assetbundle";
    const std::string whole = ReadWholeFile(file).value();
    log.emplace();
    // A new application for each attempt makes sure that the damaged file is read again. Exactly
    // one error may be logged each time.
    const auto expectFailure = [&] {
        Start();
        EXPECT_FALSE(Assets::Load<Flavour>("Lime"));
        EXPECT_THAT(log->Take(LogLevel::Error), ElementsAre(HasSubstr("bundle")));
    };
    // Tries every shorter length, from empty to one byte short, and then the full length with one
    // byte changed.
    for (size_t at = 0; at < whole.size(); ++at) {
        WriteIfChanged(file, whole.substr(0, at));
        expectFailure();
        // Works on a copy, so only one byte is wrong at a time. XOR with a value other than 0
        // always changes the byte.
        WriteIfChanged(file, std::string(whole).replace(at, 1, 1, char(whole[at] ^ 0x41)));
        expectFailure();
    }
    fs::remove(file);
    expectFailure();
}

TEST_F(Baking, ASlowImporterRunsAgainOnlyWhenItsEntryInputOrCodeChanges) {
    int runs = 0;
    // Counts its runs and uses three inputs: the entry, the file that it names and the wordings of
    // Lime. Asking for the wordings is what ties the result to them, so their value can be
    // dropped.
    const auto import = [&](Import& entry) {
        ++runs;
        Value fields;
        fields.Set("color", Value::Text(entry.ReadFile(entry.body["file"]).value_or("")));
        (void)entry.Wordings("Lime");
        entry.Emit("Flavour", fields);
    };
    options.pipeline.importers.push_back({.kind = "Sample", .run = import, .cachedBy = {"code"}});
    // The number is the total of runs after the edit, so a repeated number means that the stored
    // result was used. `./lime.txt` is the same file, but the entry itself reads differently,
    // which gives run 4.
    const std::tuple<const char*, const char*, int> edits[] = {
        {"a/File.yaml", "Sample Lime: {file: lime.txt}", 1},
        {"a/File.yaml", "# A comment\nSample Lime: {file: lime.txt}", 1},
        {"a/lime.txt", "#00EE00", 2},
        {"../code/Sample.cpp", "changed", 3},
        {"a/File.yaml", "Sample Lime: {file: ./lime.txt}", 4},
        // The words of a term that it asked for, in any language.
        {"b/en.yaml", "Terms en: {Lime: Lime}", 5},
        {"b/en.yaml", "Terms en: {Lime: Lime, Lemon: Lemon}", 5},
        {"b/de.yaml", "Terms de: {Lime: Limette}", 6},
        {"b/de.yaml", "Terms de: {Lime: Limette, Lemon: Zitrone}", 6},
    };
    // Both files exist before the first bake, so the later writes are changes and not additions.
    Write("a/lime.txt", "#00FF00");
    Write("../code/Sample.cpp", "");
    for (const auto& [file, text, expectedRuns] : edits) {
        Write(file, text);
        ASSERT_THAT(BakeContent(options), IsEmpty());
        EXPECT_EQ(runs, expectedRuns) << text;
    }
}
