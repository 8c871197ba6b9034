/*
 * Loads mini-game scenes one at a time, without menus, and checks how a kitchen's wall and props
 * follow the country of the running session. Load gathers a scene, its kitchen and its wall into a
 * Room, from which the tests read the colours and props. The session is started before its scenes
 * are loaded, and a scene is unloaded before the next one comes, because Load expects at most one
 * kitchen among the scenes present. The errors are judged when the fixture is destroyed, after the
 * test's own checks.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/flow/kitchen/CountryKitchen.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

/// The kitchens that every country's cakes share.
static const char* const SharedKitchens[] = {"MixingIngredients", "MixingDunk",       "ConveyorBeltMixing",
                                             "FondantDecoration", "CookieDecoration", "ModelPainting",
                                             "StackingCakes",     "Assembly",         "FlickingAssembly"};

class CountryKitchens : public GameTest {
public:
    CountryKitchens() {
        launch.withoutMenus = true;
        Boot();
    }

    /// A mini-game's scene loaded by itself finds no step of the session to play, and says so.
    ~CountryKitchens() override {
        // The expected complaint is struck out by its wording and whatever remains fails the test,
        // so a new error that a scene logs while loading shows up here even if the test's own
        // checks pass.
        std::vector<std::string> errors = TakeErrors();
        std::erase_if(errors, [](const std::string& error) { return error.find("with a null step") != error.npos; });
        EXPECT_THAT(errors, testing::IsEmpty());
    }

    /// The scene's room, as it stands once loaded.
    struct Room {
        Ref<Scene> scene;
        Ref<CountryKitchen> kitchen;
        Ref<SceneObject> wall;
    };

    /// Loads a mini-game's scene by itself, which finds no step of the session to play.
    Room Load(const std::string& name) {
        Room room{LoadScene(name)};
        const auto kitchens = Scenes::FindComponents<CountryKitchen>();
        EXPECT_LE(kitchens.size(), 1u) << name;
        if (!kitchens.empty()) room.kitchen = kitchens.front();
        // The wall is looked up beside the kitchen, under the parent they share. A scene without a
        // kitchen leaves both null, so a test checks them before it calls WallColours, which uses
        // the wall unchecked.
        if (room.kitchen) room.wall = room.kitchen->Owner()->Parent()->Find("Wall");
        return room;
    }

    static std::vector<Color> WallColours(const Room& room) {
        std::vector<Color> colours;
        // Hidden tiles are included, so one that kept its old colour fails the comparison too.
        for (const auto& tile : room.wall->GetComponentsInChildren<Renderer>(Inactive::Include))
            colours.push_back(tile->color);
        return colours;
    }
};

TEST_F(CountryKitchens, EachSharedKitchenTakesTheRunningCountrysWallAndProps) {
    for (const char* challenge : {"Mariachi", "Paris", "Rizedoz", "Sumo"}) {
        const Ref<MiniGameSequenceConfig> config = Assets::Load<MiniGameSequenceConfig>(challenge);
        const CountryKitchenLook& look = config->GetCountryConfig()->KitchenLook();
        ASSERT_TRUE(look.props) << challenge;
        Svc::GameController()->StartSession(config, false, false);
        for (const char* name : SharedKitchens) {
            SCOPED_TRACE(std::string(challenge) + " in " + name);
            const Room room = Load(name);
            ASSERT_TRUE(room.kitchen && room.wall);
            EXPECT_THAT(WallColours(room), testing::Each(look.wall));
            const Ref<SceneObject> props = room.kitchen->Props();
            ASSERT_TRUE(props);
            EXPECT_EQ(props->Name(), look.props.Get()->Name());
            // Whatever garland or pots the room had give way to the country's, which stand where they stood.
            for (const char* prop : {"Bunting", "Utensils", "Herbs", "Cupcake"}) {
                // The shared rooms differ in which of these they have, so a missing one is passed
                // over and one that is there must be hidden.
                if (const Ref<SceneObject> own = room.kitchen->Owner()->Parent()->Find(prop))
                    EXPECT_FALSE(own->ActiveSelf()) << prop;
            }
            bool anyStandIn = false;
            for (const char* standIn : {"Garland", "Left", "Right"}) {
                if (props->Find(standIn)->ActiveSelf()) anyStandIn = true;
            }
            EXPECT_TRUE(anyStandIn);
            // The room has to be gone before the next Load, which would otherwise find two
            // kitchens; the two frames let the unloading finish.
            Scenes::Unload(room.scene);
            Frames(2);
        }
        Svc::GameController()->StopCurrentSession();
    }
}

TEST_F(CountryKitchens, WithoutAChallengeAKitchenKeepsItsOwnLook) {
    // No session is started, so there is no country to take a look from.
    const Room room = Load("StackingCakes");
    ASSERT_TRUE(room.kitchen);
    EXPECT_FALSE(room.kitchen->Props());
    EXPECT_TRUE(room.kitchen->Owner()->Parent()->Find("Bunting")->ActiveSelf());
    EXPECT_THAT(WallColours(room), testing::Each(*Color::FromHex("#BFE2FA")));
}

TEST_F(CountryKitchens, AKitchenOfItsOwnIsNotDressed) {
    Svc::GameController()->StartSession(Assets::Load<MiniGameSequenceConfig>("Sumo"), false, false);
    for (const char* name : {"SumoDunk", "TempleStacking", "BedroomMixing"}) {
        const Room room = Load(name);
        EXPECT_FALSE(room.kitchen) << name;
        Scenes::Unload(room.scene);
        Frames(2);
    }
}

}
