/*
 * Checks the text widgets: how styles and languages choose material and font, how durations read
 * in translation, and what an input field keeps of what it is given. Labels and fields are built
 * from short descriptions, then changed through their setters, the active language or simulated
 * typing. The language is shared by the whole localization system, so the tests that switch it set
 * it back to English. The last test sweeps complete scenes for text that does not fit.
 */
#include "engine/assets/SceneLoading.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/TextProblems.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/text/StyledText.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;
using Labels = UiTest;

TEST_F(Labels, AStyleAppliesOnlyToAStaticFontThatItKnows) {
    Show(R"(Styled: {StyledText: {style: HeaderRed, text: Strawberry, limitWidth: true}},
            Dynamic: {StyledText: {style: HeaderRed, font: World}}, Stranger: {StyledText: {style: HeaderRed, font: Logo}})");
    EXPECT_EQ(Get<StyledText>("Styled")->material, FontStyle::HeaderRed()->fontSettings[0].fontMaterial);
    EXPECT_EQ(Get<StyledText>("Styled")->PreferredWidth(), 100);
    // Neither label gets a material, but the reasons differ: the dynamic font is skipped silently,
    // while Logo is missing from the style and earns the one warning.
    EXPECT_FALSE(Get<StyledText>("Dynamic")->material || Get<StyledText>("Stranger")->material);
    EXPECT_THAT(TakeWarnings(), ElementsAre("No styling found in HeaderRed style for Logo font"));

    // The direction is worked out anew from each text: Hebrew turns it right to left, and Latin
    // letters turn it back.
    Get<StyledText>("Dynamic")->SetText("עוגה");
    EXPECT_TRUE(Get<StyledText>("Dynamic")->IsRightToLeft());
    Get<StyledText>("Dynamic")->SetText("Cake");
    EXPECT_FALSE(Get<StyledText>("Dynamic")->IsRightToLeft());
}

TEST_F(Labels, ALanguageCanChooseTheFont) {
    // The made-up language xx supplies a font term. Before the switch there is no such term to
    // apply, so SetLocalizeSecondaryTerm returns false.
    AddContent("Terms xx: {DefaultFont: World}");
    Show("Sign: {use: Label, Localize: Minigame.Generic.SlideToBake}");
    EXPECT_FALSE(Get<StyledText>("Sign")->SetLocalizeSecondaryTerm());
    Localization::SetLanguage("xx");
    EXPECT_EQ(Get<StyledText>("Sign")->font->AssetName(), "World");
    Localization::SetLanguage("en");
    EXPECT_EQ(Get<StyledText>("Sign")->font->AssetName(), "Heading");
}

// A step's time reads "30 s", "1 min" or "1 min 30 s" in every language, never with a nought part or a bracket.
TEST_F(Labels, AStepsTimeLeavesOutANoughtPartInEveryLanguage) {
    for (const std::string& code : Localization::Languages()) {
        Localization::SetLanguage(code);
        const auto shown = [](const char* minutes, const char* seconds) {
            return Localization::Translate("Minigame.Duration", {{"1", minutes}, {"2", seconds}});
        };
        // The minutes go in as parameter 1 and the seconds as parameter 2, so these stand for 30
        // s, 1 min and 1 min 30 s.
        const std::string half = shown("0", "30"), whole = shown("1", "0"), both = shown("1", "30");
        for (const std::string& text : {half, whole, both}) {
            EXPECT_EQ(text.find_first_of("[]"), std::string::npos) << code << ": " << text;
            EXPECT_NE(text.front(), ' ') << code << ": " << text;
            EXPECT_NE(text.back(), ' ') << code << ": " << text;
        }
        // A 1 in the half minute could not come from its values 0 and 30. In the whole minute, a 0
        // or 3 would mean that the seconds were not left out.
        EXPECT_EQ(half.find_first_of("1"), std::string::npos) << code << ": " << half;
        EXPECT_EQ(whole.find_first_of("03"), std::string::npos) << code << ": " << whole;
        // Some languages write no space between the two parts, so both ways of joining are
        // accepted, but the parts themselves must match the ones shown alone.
        EXPECT_TRUE(both == whole + half || both == whole + " " + half) << code << ": " << both;
    }
    Localization::SetLanguage("en");
    EXPECT_EQ(Localization::Translate("Minigame.Duration", {{"1", "0"}, {"2", "30"}}), "30 s");
}

TEST_F(Labels, AFieldDropsEmojiAndCutsAtWholeCharacters) {
    Show("Name: {use: InputField, with: {limit: 5}}");
    const Ref<PrettyInputField> field = Get<PrettyInputField>("Name");
    // Emoji go before the cut: "ab🎂cdef" keeps five letters, where cutting first would leave
    // "abcd". The limit counts characters, not bytes, so five of two and four UTF-8 bytes fit
    // whole.
    const std::pair<std::string, std::string> cases[] = {
        {"Sponges", "Spong"}, {"ab🎂cdef", "abcde"}, {"éé𠮷𠮷𠮷𠮷", "éé𠮷𠮷𠮷"}, {"No 1", "No 1"}};
    for (const auto& [given, kept] : cases) {
        field->SetText(given);
        EXPECT_EQ(field->GetText(), kept);
    }
}

TEST_F(Labels, ValidatorsUpperCaseWhatTheyAccept) {
    for (const auto& [validator, kept] :
         {std::pair<std::string, std::string>{"UpperCase", "AÉЖZ"}, {"RoomCode", "AZ"}}) {
        Show("Code: {use: InputField, InputField: {validator: " + validator + "}}");
        // The field has to be tapped first, since typed text goes to the field that has the focus.
        finger.Tap(Named("Code"));
        // Both validators drop the digit, dash and space and turn the small a into a capital.
        // UpperCase also keeps accented and Cyrillic letters, while RoomCode keeps only A and Z of
        // this input.
        Input::Send(TextInput{"a1-é жZ"});
        Frames();
        EXPECT_EQ(Get<PrettyInputField>("Code")->GetText(), kept);
    }
}

TEST_F(Labels, TheKitsTextFitsFromTheTallestScreenToTheWidest) {
    for (const char* name : {"GalleryButtons", "GalleryDialog", "GalleryControls"}) {
        const Ref<SceneObject> root = LoadScene(name, LoadSceneMode::Single)->Roots().front();
        for (const Vector2Int size : {Vector2Int(360, 840), Vector2Int(600, 800)}) {
            Screen::SetSize(size);
            // The layout must settle at the new size first, or the check would measure the text as
            // it was before the resize.
            Frames();
            EXPECT_THAT(FindTextProblems(root), testing::IsEmpty()) << name;
        }
    }
}

}
}
