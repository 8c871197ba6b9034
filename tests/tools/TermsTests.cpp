/*
 * Checks the tools that find and fill in missing translations. The first tests work on plain
 * strings: placing lines in a language's block, comparing marks and quoting. The Terms fixture
 * builds a small content folder, and its tests read it through TermTables or change it through
 * RunTerms, then look at the files on disk. Tables are a snapshot, so a test that changes files
 * reads them again.
 */
#include "tests/support/EngineTest.h"
#include "tools/bake/source/SourceFiles.h"
#include "tools/bake/terms/Untranslated.h"

#include <fstream>

using namespace Corvane::Bake;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// New blocks are placed by this order and not by the alphabet, so a region stands right after its
// parent.
const std::vector<std::string> Order{"en", "cs", "de", "es", "es-US", "pt", "pt-BR"};

TEST(TermsBlocks, LinesGoToTheEndOfTheirBlockOrANewBlockInLanguageOrder) {
    const std::vector<std::string> lines{"  B: \"b\""};
    // With "cs" the new block goes before "de", which comes later in the order, but stays below
    // the header. In each result one blank line separates the blocks, even where the file already
    // ended in one.
    const struct {
        const char* file;
        std::string code;
        const char* expected;
    } cases[] = {
        {"Terms de:\n  A: \"a\"\n\nTerms pt:\n  A: \"a\"\n", "de",
         "Terms de:\n  A: \"a\"\n  B: \"b\"\n\nTerms pt:\n  A: \"a\"\n"},
        {"# Header\nTerms de:\n  A: \"a\"\n", "cs", "# Header\nTerms cs:\n  B: \"b\"\n\nTerms de:\n  A: \"a\"\n"},
        {"Terms de:\n  A: \"a\"\n\n", "pt-BR", "Terms de:\n  A: \"a\"\n\nTerms pt-BR:\n  B: \"b\"\n"},
        {"# Header\n", "es", "# Header\n\nTerms es:\n  B: \"b\"\n"},
        // "Terms es-US" is not the block of "es".
        {"Terms es-US:\n  A: \"a\"\n", "es", "Terms es:\n  B: \"b\"\n\nTerms es-US:\n  A: \"a\"\n"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(AddToTermsBlock(test.file, test.code, lines, Order), test.expected)
            << test.code << " in " << test.file;
}

TEST(TermsBlocks, MarksAndTagsAreWhatATranslationKeeps) {
    // The closing tag comes first although it stands later in the text: the marks are sorted, so a
    // translation may reorder them.
    EXPECT_THAT(MarksOf("Tap <color=#D93A68>Play</color> in {[0]}:{[1]}"),
                ElementsAre("</color>", "<color=#D93A68>", "{[0]}", "{[1]}"));
    EXPECT_EQ(MarksOf("{0} a <b>b</b>"), MarksOf("<b>b</b> a {0}"));
    EXPECT_NE(MarksOf("{0} left"), MarksOf("{1} left"));
    // Only the marks count, so the units and the space between the groups may differ. Without the
    // double brackets the marks are no longer the same, as the next check shows.
    EXPECT_EQ(MarksOf("[[{[1]}分]][[{[2]}秒]]"), MarksOf("[[{[1]} min]] [[{[2]} s]]"));
    EXPECT_NE(MarksOf("{[1]} min {[2]} s"), MarksOf("[[{[1]} min]] [[{[2]} s]]"));
    // Quotes and backslashes are escaped and the line break becomes \n, so a term stays on one
    // line of its file.
    EXPECT_EQ(QuotedText("say \"hi\"\\\nbye"), R"("say \"hi\"\\\nbye")");
}

class Terms : public testing::Test {
protected:
    // The folders differ on purpose: hud has a Spanish file and a shared file with German, while
    // party has only English, one folder further down. es-US is a known language without any
    // terms.
    Terms() {
        Write("app/Languages.yaml", "Enum LanguageConfigs:\n  items:\n"
                                    "    English: {use: Language, with: {code: en}}\n"
                                    "    German: {use: Language, with: {code: de}}\n"
                                    "    Spanish: {use: Language, with: {code: es}}\n"
                                    "    SpanishLatinAmerica: {use: Language, with: {code: es-US}}\n");
        Write("hud/en.yaml", "Terms en:\n  Pause: {Title: Tea break, Left: \"{[0]} left\"}\n");
        Write("hud/es.yaml", "Terms es:\n  Pause.Title: Hora del té\n");
        Write("hud/Translations.yaml", "Terms de:\n  Pause.Title: \"Teepause\"\n");
        Write("party/lobby/en.yaml", "Terms en:\n  Lobby.Start: Start!\n");
    }

    void Write(const fs::path& file, std::string_view text) const {
        fs::create_directories((content.Path() / file).parent_path());
        // The stream is closed at the end of the statement, so the text is on disk before anything
        // reads it.
        std::ofstream(content.Path() / file) << text;
    }
    // A file that is not there reads as "missing", which sets it apart from an empty one.
    std::string Read(const fs::path& file) const { return ReadWholeFile(content.Path() / file).value_or("missing"); }
    // Gives the tool's exit code: 0 when the changes were written, 1 when they were refused. The
    // changes lie in a second folder, so they are never read as content.
    int Apply(std::string_view changes) const {
        const fs::path file = elsewhere.Path() / "changes.yaml";
        std::ofstream(file) << changes;
        const std::vector<std::string> arguments{"--content", content.Path().string(), "--apply", file.string()};
        return RunTerms(arguments);
    }

    Corvane::Engine::ScratchFolder content, elsewhere;
};

TEST_F(Terms, ALanguageLacksWhatNeitherItNorItsParentTranslates) {
    const TermTables tables = TermTables::Read(content.Path());
    EXPECT_THAT(tables.order, ElementsAre("en", "de", "es", "es-US"));
    EXPECT_THAT(tables.Untranslated("de"), ElementsAre("Lobby.Start", "Pause.Left"));
    // Pause.Title is not listed, because es-US takes it from es.
    EXPECT_THAT(tables.Untranslated("es-US"), ElementsAre("Lobby.Start", "Pause.Left"));
    EXPECT_THAT(tables.Untranslated("en"), IsEmpty());

    // Beside a language's own file, else the nearest translations up to the top folder, else a new one there.
    EXPECT_EQ(tables.FileFor("Pause.Left", "es", content.Path()), "hud/es.yaml");
    EXPECT_EQ(tables.FileFor("Pause.Left", "de", content.Path()), "hud/Translations.yaml");
    // The English words are in party/lobby, but the new file belongs in the top folder, party.
    EXPECT_EQ(tables.FileFor("Lobby.Start", "de", content.Path()), "party/Translations.yaml");
    // A term at the root has no top folder, so its translations go into the root itself.
    Write("en.yaml", "Terms en:\n  Hello: Hello\n");
    EXPECT_EQ(TermTables::Read(content.Path()).FileFor("Hello", "de", content.Path()), "Translations.yaml");
}

TEST_F(Terms, ApplyingWritesEachTermIntoItsBlock) {
    // Covers three places: an existing block in a shared file, a file that has to be created, and
    // a language's own file.
    ASSERT_EQ(Apply("de:\n  hud/Translations.yaml:\n    Pause.Left: \"noch {[0]}\"\n"
                    "  party/Translations.yaml:\n    Lobby.Start: \"Los!\"\n"
                    "es:\n  hud/es.yaml:\n    Lobby.Start: \"¡Ya!\"\n"),
              0);
    EXPECT_EQ(Read("hud/Translations.yaml"), "Terms de:\n  Pause.Title: \"Teepause\"\n  Pause.Left: \"noch {[0]}\"\n");
    // A new shared file starts with this header; the files that already existed get none.
    EXPECT_EQ(Read("party/Translations.yaml"),
              "# Every language but the five with files of their own; one block each, in the order of "
              "Languages.yaml.\n\nTerms de:\n  Lobby.Start: \"Los!\"\n");
    EXPECT_EQ(Read("hud/es.yaml"), "Terms es:\n  Pause.Title: Hora del té\n  Lobby.Start: \"¡Ya!\"\n");
    EXPECT_THAT(TermTables::Read(content.Path()).Untranslated("de"), IsEmpty());
}

TEST_F(Terms, AnyFaultyTermWritesNothing) {
    const std::string before = Read("hud/Translations.yaml");
    const char* faults[] = {
        "de:\n  hud/Translations.yaml:\n    Pause.Left: \"noch {[1]}\"\n", // a mark lost
        "de:\n  hud/Translations.yaml:\n    Pause.Title: \"Pause\"\n",     // already translated
        "de:\n  hud/Translations.yaml:\n    Pause.Right: \"Rechts\"\n",    // no English
        "xx:\n  hud/Translations.yaml:\n    Lobby.Start: \"Go\"\n",        // no such language
        "en:\n  hud/Translations.yaml:\n    Lobby.Start: \"Go\"\n",        // English is the source
        "de:\n  ../../outside.yaml:\n    Lobby.Start: \"Los!\"\n",         // outside the content
        "de:\n  /tmp/outside.yaml:\n    Lobby.Start: \"Los!\"\n",          // an absolute path
    };
    for (const char* fault : faults) {
        // Adds a second file under the same language. For German that term is good by itself, so
        // its absence afterwards shows that one fault holds back the whole set and not only its
        // own line.
        const std::string changes = std::string(fault) + "  party/Translations.yaml:\n    Lobby.Start: \"Los!\"\n";
        EXPECT_EQ(Apply(changes), 1) << fault;
        EXPECT_EQ(Read("hud/Translations.yaml"), before) << fault;
        EXPECT_FALSE(fs::exists(content.Path() / "party/Translations.yaml")) << fault;
    }
    EXPECT_FALSE(fs::exists(content.Path() / "../../outside.yaml"));
}

}
