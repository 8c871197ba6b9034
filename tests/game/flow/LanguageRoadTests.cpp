#include "app/language/LanguageConfig.h"
#include "app/language/LanguageSwitchingService.h"
#include "engine/text/Localization.h"
#include "engine/ui/graphics/TextProblems.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/ui/language/LanguageButton.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

struct Bake {
    std::string language, cake;

    friend void PrintTo(const Bake& bake, std::ostream* out) { *out << bake.cake << " in " << bake.language; }
};

/// A language of each script, and of each direction, with a cake each so that every kind of mini-game is played.
const Bake Bakes[] = {{"de", "Mariachi"}, {"he", "Mayan"},         {"hi", "PetitDejeuner"}, {"ko", "Paris"},
                      {"el", "Sumo"},     {"ru", "YsoldeVarenne"}, {"zh-TW", "LaCatrina"},  {"vi", "Planets"}};

struct LanguageRoad : GameTest, testing::WithParamInterface<Bake> {
    LanguageRoad() : GameTest(Player::FrameTime) {}

    /// From the main menu's settings, by touch, scrolling the list to the language.
    void ChooseLanguage(const std::string& code) {
        road.Click(WindowID::MainMenu(), "settingsButton");
        road.Click(WindowID::Settings(), "languageButton");
        player.Wait(1);
        Ref<SceneObject> button;
        for (const auto& each : WindowID::LanguageSelect()->GetWindow()->GetComponentsInChildren<LanguageButton>()) {
            if (each->Data()->languageConfig->LanguageCode() == code) button = each->Owner();
        }
        ASSERT_TRUE(button) << "the language screen lists " << code;
        player.ScrollTo(button);
        player.Click(button);
        player.Wait(1);
        road.Click(WindowID::LanguageSelect(), "closeButton");
        road.AwaitState(GameStates::MainMenu);
    }

    Player player{application};
    Road road{player};
};

TEST_P(LanguageRoad, ACakeIsBakedInTheLanguageThatThePlayerChose) {
    const auto& [language, cake] = GetParam();
    Boot();
    const Ref<MiniGameSequenceConfig> challenge = FindChallenge(cake);
    road.Walk(challenge, [] {
        return Road::State() == GameStates::MainMenu &&
               Player::CanReach(Road::Control(WindowID::MainMenu(), "settingsButton"));
    });
    ChooseLanguage(language);
    EXPECT_EQ(Localization::Language(), language);
    EXPECT_NE(Localization::Translate("PostSession.Title"), "Baked by you!");

    road.Bake(challenge);
    int hats = 0;
    for (const auto& goal : challenge->GetBakingGoalConfigs()) hats += goal->ChefHatsToAward();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), hats);
    const Ref<Window> postSession = WindowID::SpPostSession()->GetWindow();
    ASSERT_TRUE(postSession);
    EXPECT_THAT(FindTextProblems(postSession->Owner()), testing::IsEmpty());
    // A missing term or glyph is a warning; so is anything else that went wrong on the way. The remote settings are
    // not served to tests, in any language, and a question whose answer is awaited binds no callbacks to its buttons,
    // which every press of one says.
    std::vector<std::string> warnings = TakeWarnings();
    std::erase_if(warnings, [](const std::string& warning) {
        return warning.starts_with("[CloudhubRC]") || warning == "Clicked button doesn't have a callback!";
    });
    EXPECT_THAT(warnings, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EachScript, LanguageRoad, testing::ValuesIn(Bakes), [](const auto& info) {
    std::string name = info.param.language;
    std::erase(name, '-');
    return name;
});

}
}
