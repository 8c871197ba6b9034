/*
 * Boots the game with its menus left out and checks the places a player passes through: main menu
 * cinematics, country doors, world map, cake carousel and the look of each scene. A test drives
 * these through services or shared contexts, lets frames run with Frames or Seconds, then compares
 * what happened. Callbacks append words to one string on the fixture, so a single comparison
 * covers their order, their number and the absence of unexpected ones. Subscriptions therefore
 * have to be made before the action that raises the event.
 */
#include "engine/assets/SceneLoading.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/challengeselect/ChallengeSelectCakes.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/flow/worldmap/CountryDoors.h"
#include "game/flow/worldmap/SpWorldMapWindowContext.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/narrative/NarrativeService.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

// Derives from Object as well as GameTest because its subscriptions and callbacks pass `this`
// alongside the lambda.
class Places : public GameTest, public Object {
public:
    // The launch option is set before Boot so that it is in place when the game starts; the splash
    // screen and narrative mode are reached through instances used only after Boot.
    Places() {
        launch.withoutMenus = true;
        Boot();
        SplashScreen::Instance()->Hide();
        Svc::Narrative()->ftueMode = FtueMode::NeverShow;
    }

    // Compares positions only, within 0.01 units, so a camera in the right spot but turned the
    // wrong way still passes.
    static bool IsSeenFrom(const Ref<CameraID>& id) {
        const Vector3 eye = Svc::Camera()->MainCamera()->Owner()->Position();
        return Distance(eye, id->VirtualCamera().As<Component>()->Owner()->Position()) < 0.01f;
    }

    /// Adds `word` to `heard` whenever the event is raised.
    void Note(SafeEvent<>& event, std::string word) {
        // The trailing space separates the words, which is why expected strings end in one, as in
        // "sp intro ".
        event.Subscribe({this, [this, word] { heard += word + " "; }});
    }

    // Grows until a test empties it; std::exchange(heard, "") reads and clears in one step, so the
    // next expectation sees only later events.
    std::string heard;
};

TEST_F(Places, CinematicsCompleteOnceAndOnlyTheIntroSparesTheOthers) {
    LoadScene("MainMenu");
    const auto cinematics = ServiceLocator::GetInstance<IMainMenuCinematics>();
    Note(cinematics->OnIntroCinematicCompleted, "intro");
    Note(cinematics->OnSpCinematicCompleted, "sp");
    Note(cinematics->OnMpCinematicCompleted, "mp");

    // With true the completion is heard before any frame is run here; with false it needs time to
    // pass.
    cinematics->PlaySpCinematic(true);
    EXPECT_EQ(std::exchange(heard, ""), "sp ");

    // The second cinematic starts 0.3 seconds into the first and replaces it: after three more
    // seconds only "mp " is heard, so the interrupted one never reports completion.
    cinematics->PlaySpCinematic(false);
    Seconds(0.3f);
    cinematics->PlayMpCinematic(false);
    Seconds(3);
    EXPECT_EQ(std::exchange(heard, ""), "mp ");

    // Starting the intro does not silence the cinematic already running, so both complete, "sp"
    // first.
    cinematics->PlaySpCinematic(false);
    cinematics->PlayIntroCinematic(false);
    Seconds(3);
    EXPECT_EQ(heard, "sp intro ");
}

TEST_F(Places, TheMenuHandsTheViewToTheDoorsAndTakesItBack) {
    LoadScene("MainMenu");
    const auto cinematics = ServiceLocator::GetInstance<IMainMenuCinematics>();
    const auto doors = ServiceLocator::GetInstance<ICountryDoors>();
    cinematics->PlayIntroCinematic(true);
    cinematics->StopAllTimelines();
    for (const Ref<CountryConfig>& country : CountryConfig::Values()->Items()) {
        doors->SelectDoor(country);
        Seconds(1);
        EXPECT_TRUE(IsSeenFrom(country->CountrySelectCamera())) << country->Name();
    }

    // The callback must wait for the door: nothing is heard right after the call, and "open" is
    // heard once within two seconds.
    doors->OpenDoor(CountryConfig::Japan(), {this, [this] { heard += "open"; }});
    EXPECT_EQ(heard, "");
    Seconds(2);
    EXPECT_EQ(heard, "open");

    // The doors held the view until now; one call to Frames is enough for the menu camera to have
    // it back.
    cinematics->PlayIntroCinematic(true);
    Frames();
    EXPECT_TRUE(IsSeenFrom(CameraID::WM_SinglePlayer_Camera()));
}

/// Each place brings its own reflections and crease shade to the renderer as it loads, so that none keeps the look
/// of the place before it.
TEST_F(Places, EachPlaceAuthorsItsOwnLook) {
    struct Look {
        const char* scene;
        const char* matcap;
        Color crease, ambient;
    };
    const auto hex = [](std::string_view text) { return Color::FromHex(text).value(); };
    const Color kitchen = hex("#AD878F");
    // Kitchen stands both first and last, so its values must return after other places have set
    // theirs. Likewise MexicoSet follows TempleStacking, the one row whose ambient colour is not
    // white, and fails if that tint lingers.
    for (const Look& look : {Look{"Kitchen", "MatcapKitchen", kitchen, Color::White},
                             Look{"TempleStacking", "MatcapTemple", hex("#B48A70"), hex("#FFF6EA")},
                             Look{"MexicoSet", "MatcapMexico", kitchen, Color::White},
                             Look{"RevealSet", "MatcapStage", hex("#A07098"), Color::White},
                             Look{"JapanSet", "MatcapJapan", kitchen, Color::White},
                             Look{"Kitchen", "MatcapKitchen", kitchen, Color::White}}) {
        const Ref<Scene> place = LoadScene(look.scene);
        Frames();
        // A mini-game's kitchen, loaded without its step.
        if (look.scene == std::string_view("TempleStacking"))
            EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("with a null step")));
        // These globals are shared by whatever is drawn, not owned by a scene, so a value that a
        // place fails to set would be left from the previous row.
        const PropertyBlock& globals = ShaderGlobals();
        EXPECT_EQ(globals.GetTexture("Matcap_Map"), Assets::Load<Texture>(look.matcap)) << look.scene;
        EXPECT_EQ(globals.GetColor("Environment_AOColor"), look.crease) << look.scene;
        EXPECT_EQ(globals.GetColor("Matcap_AmbientColor"), look.ambient) << look.scene;
        EXPECT_FALSE(Graphics::Settings().fog) << look.scene;
        Scenes::Unload(place);
        Frames();
    }
}

TEST_F(Places, TheWorldMapPagesThroughCountriesAndPlaysOnlyOpenOnes) {
    const auto context = std::make_shared<SpWorldMapWindowContext>();
    context->SetInitialCountryConfig(CountryConfig::France());
    // Subscribed before the window opens, because opening it already reports the initial country;
    // that is the first "France " in the expected text.
    context->SelectionChanged.Subscribe({this, [this](Ref<CountryConfig> country) { heard += country->Name() + " "; }});
    context->PlayClicked.Subscribe(
        {this, [this](Ref<CountryConfig> country) { heard += "play" + country->Name() + " "; }});
    Svc::Window()->Open(WindowID::SpWorldMap(), context);
    Seconds(1);
    const Ref<SceneObject> safe = Scenes::FindObject("SpWorldMapWindow")->Find("Safe");
    Finger finger(application);

    for (const char* button : {"Next", "Play", "Previous", "Play"}) finger.Tap(safe->Find(button));
    finger.Tap(safe->Find("Tabs")->Children().back());
    // A drag to the right pages backwards: the last tab selected Japan, and the drag returns to
    // USA.
    finger.Drag(Finger::On(safe, {0.2f, 0.5f}), Finger::On(safe, {0.8f, 0.5f}));
    EXPECT_EQ(std::exchange(heard, ""), "France USA playUSA France playFrance Japan USA ");

    Svc::Window()->Close(WindowID::SpWorldMap());
    Seconds(1);
    // The same context is reused with its subscriptions intact. A lone "USA " shows that reopening
    // reports the new initial country once and that closing added nothing.
    context->SetInitialCountryConfig(CountryConfig::USA());
    Svc::Window()->Open(WindowID::SpWorldMap(), context);
    Seconds(1);
    EXPECT_EQ(heard, "USA ");
}

TEST_F(Places, TheNextCakeLeadsThroughAllTenAndRoundAgain) {
    SKIP_IN_DEBUG_BUILD("debug mode puts the development cakes on the way");
    const auto map = Svc::WorldMapController();
    // Eleven steps for ten cakes: the last step must arrive at Mariachi again, which proves the
    // wrap-around. The selected country is checked at each step because it has to change along
    // with the cake index.
    for (int i = 0; i < 11; ++i) {
        const auto cake = map->SelectedCountry()->GetMiniGameSequenceConfigs().at(map->SelectedCakeIndex());
        EXPECT_EQ(cake->GetCountryConfig(), map->SelectedCountry());
        heard += cake->Name() + " ";
        map->SetupNextSelectedCake(cake);
    }
    EXPECT_EQ(heard,
              "Mariachi Mayan LaCatrina PetitDejeuner Paris YsoldeVarenne DaruRided Planets Rizedoz Sumo Mariachi ");
}

TEST_F(Places, TheCarouselTravelsOneCakeAtATimeToTheLatestChoice) {
    const auto context = ServiceLocator::GetInstance<ChallengeSelectSceneContext>();
    LoadScene("SpChallengeSelect");
    const auto carousel = Scenes::FindComponent<ChallengeSelectCakes>();
    // Runs 200 frames and records each change of the current index, beginning with the index at
    // the time of the call. A journey from 0 to 2 thus gives 0, 1, 2, and a skipped cake would
    // show as a gap.
    const auto travel = [&] {
        std::vector<int> stops{carousel->CurrentCakeIndex()};
        for (int frame = 0; frame < 200; ++frame) {
            Frames();
            if (carousel->CurrentCakeIndex() != stops.back()) stops.push_back(carousel->CurrentCakeIndex());
        }
        for (int index = 0; index < 3; ++index) {
            const Ref<SceneObject> cake = carousel->Owner()->Child(index);
            // On the table means drawn and less than 2 units from the origin; just the cake at the
            // final stop may satisfy both.
            const bool isOnTable = cake->GetComponentInChildren<Renderer>()->Enabled() && Length(cake->Position()) < 2;
            EXPECT_EQ(isOnTable, index == stops.back()) << index;
        }
        return stops;
    };

    context->DispatchSelectedCakeIndex(0);
    EXPECT_FALSE(carousel->IsMovingCakes());
    context->DispatchSelectedCakeIndex(2);
    EXPECT_EQ(travel(), (std::vector{0, 1, 2}));
    // The choice changes from 0 to 1 five frames into the journey from 2. The carousel stops at 1
    // and never visits 0, the abandoned choice.
    context->DispatchSelectedCakeIndex(0);
    Frames(5);
    context->DispatchSelectedCakeIndex(1);
    EXPECT_EQ(travel(), (std::vector{2, 1}));
    // Here the new choice lies the other way. The step from 1 to 2 already under way is finished
    // first, then the carousel turns back through 1 to 0, giving 1, 2, 1, 0.
    context->DispatchSelectedCakeIndex(2);
    Frames(5);
    context->DispatchSelectedCakeIndex(0);
    EXPECT_EQ(travel(), (std::vector{1, 2, 1, 0}));
}

TEST_F(Places, ASkippedArrivalShowsItsEndAndNeverCompletes) {
    const auto context = ServiceLocator::GetInstance<ChallengeSelectSceneContext>();
    const Ref<Scene> scene = LoadScene("SpChallengeSelect");
    Note(context->IntroCompleted, "intro");
    Note(context->OutroCompleted, "outro");

    context->DispatchIntroStarted();
    Frames(5);
    EXPECT_GT(Length(Scenes::FindObject("Crane")->Position()), 1);
    // Skipping puts the crane at its end position at once, with no frame in between. The four
    // seconds after the outro starts also give a late "intro" time to appear, and it must not.
    context->DispatchIntroSkipped();
    EXPECT_LT(Length(Scenes::FindObject("Crane")->Position()), 0.001f);
    context->DispatchOutroStarted();
    Seconds(4);
    EXPECT_EQ(heard, "outro ");

    // Unloading the scene in mid-intro must silence it too. The string is not cleared, so an
    // unchanged "outro " means that nothing more was raised.
    context->DispatchIntroStarted();
    Scenes::Unload(scene);
    Seconds(4);
    EXPECT_EQ(heard, "outro ");
}

}
