/*
 * Checks how terms become shown text and how the texts of a scene are searched for problems. Small
 * pieces of content define terms and widgets; a test then sets the language and looks at
 * translations, labels or problem lists. Language and terms are reached through static calls, so
 * the order of adding, switching and looking is part of what is tested.
 */
#include "engine/text/Localization.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/TextProblems.h"
#include "tests/support/UiTest.h"

namespace Corvane::Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class Localizing : public UiTest {
public:
    // English nests its terms and xx writes dotted names, yet both define the same terms. Likewise
    // the marks {[0]} and {0} are both filled from parameter "0".
    Localizing() {
        AddContent(R"(
Terms en: {Test: {Hello: "Hello, {[0]}!", Bye: Bye, Only: English}}
Terms xx: {Test.Hello: "Hola, {0}!", Test.Bye: Adiós}
Terms xx-US: {Test.Bye: Chao})");
    }
};

TEST_F(Localizing, ATermFallsBackThroughItsParentLanguageToEnglish) {
    Localization::SetLanguage("xx-US");
    EXPECT_EQ(Localization::Translate("Test.Bye"), "Chao");
    // A filled-in value is not searched for marks again: "0" brings in {1}, which stays although
    // "1" has a value.
    EXPECT_EQ(Localization::Translate("Test.Hello", {{"0", "{1}"}, {"1", "no"}}), "Hola, {1}!");
    EXPECT_EQ(Localization::Translate("Test.Only"), "English");
    EXPECT_EQ(Localization::Translate(" "), "");
    EXPECT_EQ(Localization::Translate("Test.Nope"), "Test.Nope");
    // A term that the parent language has counts as translated, so Hello, found in xx, is not
    // listed for xx-US.
    const std::vector<std::string> untranslated = Localization::Untranslated("xx-US");
    EXPECT_THAT(untranslated, testing::Contains("Test.Only"));
    EXPECT_THAT(untranslated, testing::Not(testing::Contains("Test.Bye")));
    EXPECT_THAT(untranslated, testing::Not(testing::Contains("Test.Hello")));
    EXPECT_THAT(Localization::Untranslated("yy"), testing::IsSupersetOf({"Test.Bye", "Test.Hello", "Test.Only"}));
    // Exactly one warning: a blank term and a fallback to another language are both silent.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Test.Nope")));
}

TEST_F(Localizing, AnOptionalPartWhoseMarksAreAllNoughtOrEmptyIsLeftOutWithItsSpaces) {
    struct Case {
        std::string_view text;
        TermParameters parameters;
        std::string_view shown;
    };
    // In the first row the minutes are "0", so their part goes with the space after it; in the
    // second the seconds go with the space before. "10" is not nought, so the whole value counts.
    const Case cases[] = {
        {"[[{[1]} min]] [[{[2]} s]]", {{"1", "0"}, {"2", "30"}}, "30 s"},
        {"[[{[1]} min]] [[{[2]} s]]", {{"1", "1"}, {"2", "0"}}, "1 min"},
        {"[[{[1]} min]] [[{[2]} s]]", {{"1", "1"}, {"2", "30"}}, "1 min 30 s"},
        {"[[{[1]} min]] [[{[2]} s]]", {{"1", "10"}, {"2", "5"}}, "10 min 5 s"},
        {"[[{[1]}分]][[{[2]}秒]]", {{"1", "0"}, {"2", "45"}}, "45秒"},
        {"Ready in [[{0} min]] or so", {{"0", ""}}, "Ready in or so"},
        // A mark without a value keeps its part, as it keeps itself.
        {"[[{[1]} min]] [[{[2]} s]]", {{"2", "0"}}, "{[1]} min"},
        // Brackets are the text's own: a value that has them shows them, and a lone pair stays.
        {"Hi [[{0}]]!", {{"0", "[[0]]"}}, "Hi [[0]]!"},
        {"[[no marks]] and [[{0}", {{"0", "0"}}, "no marks and [[0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.text, c.parameters), c.shown) << c.text;
}

TEST_F(Localizing, LabelsFollowTheLanguageEvenWhileHiddenAndShowNamesLiterally) {
    Show("Greeting: {Text: {}, Localize: Test.Hello}");
    Get<Localize>("Greeting")->SetParameter("0", "<b>Bo");
    // The language changes while the label is inactive, so it has to catch up by the time it is
    // active again.
    Named("Greeting")->SetActive(false);
    Localization::SetLanguage("xx");
    Named("Greeting")->SetActive(true);
    EXPECT_EQ(RichText::Parse(Get<Text>("Greeting")->GetText()).characters, U"Hola, <b>Bo!");
    Localization::SetLanguage("en");
    EXPECT_THAT(Get<Text>("Greeting")->GetText(), testing::StartsWith("Hello"));
}

TEST_F(Localizing, TermsOfABundleOpenedLaterAreFound) {
    Localization::SetLanguage("xx-GB");
    EXPECT_EQ(Localization::Translate("Test.Bye"), "Adiós");
    // Bye was already answered from xx. The new term must replace that answer without another
    // SetLanguage.
    AddContent("Terms xx-GB: {Test.Bye: Cheerio}");
    EXPECT_EQ(Localization::Translate("Test.Bye"), "Cheerio");
}

TEST_F(Localizing, UnknownTermsFailTheBake) {
    AddContent("Template Sign: {Text: {}, Localize: Test.Helo}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Did you mean 'Test.Hello'")));
    AddContent("Terms yy: {Test.Bey: Tschüss}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("has no English text")));
}

TEST_F(Localizing, ProblemsOfVisibleTextAreListed) {
    Show(R"(Fine: {Text: Fine},
            Faded: {Rect: center 10 10, CanvasGroup: 0, Text: Buttercream},
            Tight: {Rect: center 60 60, Text: Buttercream},
            Outside: {Rect: left 400 100 -250 0, Text: Buttercream},
            Runes: {Text: ᚠ},
            Unknown: {Text: {}, Localize: Test.Bye})");
    Get<Localize>("Unknown")->SetTerm("Test.Nope");
    EXPECT_THAT(FindTextProblems(canvas),
                ElementsAre(HasSubstr("Tight: \"Buttercream\" overflows"), HasSubstr("is cut off"),
                            HasSubstr("no glyph for ᚠ"), HasSubstr("is no term")));
}

TEST_F(Localizing, TextsThatLieOverOthersAreListed) {
    // Icon begins 20 from the left of Button and is 100 wide, while Label begins at 80, so the
    // text runs 40 into the mark.
    const auto isMark = [](const Graphic& graphic) { return graphic.Owner()->Name().starts_with("Icon"); };
    Show(R"(Board: {Rect: top-left 400 400, Image: {}},
            Window: {Rect: fill, children: {
              Over: {Rect: top-left 600 100 0 -150, Text: Buttercream},
              Under: {Rect: top-left 600 100 100 -160, Text: Sponge},
              Apart: {Rect: bottom 600 100 0 200, Text: Sponge},
              Button: {Rect: bottom 800 200 0 500, Image: {}, children: {
                Icon: {Rect: left 100 100 20 0, Image: {}},
                Label: {Rect: left 600 100 80 0, Text: {text: Join, alignment: Left}}}}}})");
    EXPECT_THAT(FindTextOverlaps({Named("Board"), Named("Window")}, {}, isMark),
                UnorderedElementsAre(HasSubstr("Under \"Sponge\" lies over"), HasSubstr("Over \"Buttercream\" touches"),
                                     HasSubstr("Under \"Sponge\" touches"), HasSubstr("Label \"Join\" touches")));
    // Skipped texts and those that a full-screen graphic hides are not looked at.
    EXPECT_THAT(FindTextOverlaps({Named("Window")}, {Named("Under"), Named("Button")}, isMark), testing::IsEmpty());
    // Later siblings are drawn over earlier ones. Curtain comes after Over and Under, so their
    // overlap is out of sight, and Above meets no visible text.
    Show(R"(Over: {Rect: center 600 100, Text: Buttercream},
            Under: {Rect: center 600 100 20 10, Text: Sponge},
            Curtain: {Rect: fill, Image: {}},
            Above: {Rect: center 600 100, Text: Icing})");
    EXPECT_THAT(FindTextOverlaps({canvas}, {}, isMark), testing::IsEmpty());
    // A band that wholly covers a headline hides it; one that leaves a letter of it out does not.
    Show(R"(Headline: {Rect: top 600 100 0 -50, Text: Buttercream},
            Band: {Rect: top 100% 300, Image: {}},
            Speech: {Rect: top 600 100 0 -60, Text: Icing},
            Peeking: {Rect: top 600 100 0 -280, Text: Sponge},
            Short: {Rect: top 100% 300, Image: {}},
            Line: {Rect: top 600 100 0 -290, Text: Crumb})");
    // Headline's box ends 150 below the top, within the 300 of Band, so Speech covers nothing
    // visible. Peeking's box runs from 280 to 380, past the end of Short, so Line still lies over
    // it.
    EXPECT_THAT(FindTextOverlaps({canvas}, {}, isMark),
                ElementsAre(testing::AllOf(HasSubstr("Line \"Crumb\" lies over"), HasSubstr("Peeking"))));
}

}
}
