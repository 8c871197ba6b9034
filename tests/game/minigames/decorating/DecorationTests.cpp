/*
 * Runs the decorations of the decorating mini-game as live scene objects and checks what a player
 * or a stored record would make of them. The fixture turns an item config into a placed
 * decoration, a spawner config into a spawner, and a placement record into a rebuilt scene; the
 * tests then drive these through events, joints, draws from the pool and simulated time. Tests
 * with joints or moving bodies let frames or seconds pass before they look at the outcome. Logged
 * errors count as a result as well: the test of the damaged record collects them and checks their
 * number.
 */
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/decorating/results/PlacementResultGenerators.h"
#include "game/minigames/decorating/spawning/DecorationSpawnerConfig.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

using Paris = DecorationConfig::ParisCakeAssembly;

struct Decorations : StepTest {
    static Ref<DecorationObject> Make(const Ref<DecorationConfig>& item, Vector3 position) {
        const auto decoration = item->CreateInstance();
        decoration->Owner()->SetPosition(position);
        return decoration;
    }

    /// What a spawner gives when it is asked `count` times, with "-" for nothing.
    static std::string Draw(BaseDecorationSpawner& spawner, int count) {
        // Each draw adds a name or a dash and then a space, so a beret followed by nothing reads
        // "Beret - ", and expected strings must keep that last space. What is drawn here isn't
        // handed back, so a call uses up the spawner's stock.
        std::string names;
        while (count-- > 0) {
            const auto next = spawner.GetNextDecorationObject();
            names += (next ? next->DecorationConfig()->Name() : "-") + " ";
        }
        return names;
    }

    // The config builds the spawner as a component on a new object, and it comes back as the base
    // type. A config that names no spawnerType gives the weighed kind, which the first spawner
    // test relies on.
    static Ref<BaseDecorationSpawner> Spawner(const DecorationSpawnerConfig& config) {
        return config.AddSpawnerToGameObject(SceneObject::Create("Spawner"), {}, nullptr, nullptr);
    }

    // The list of existing objects is empty, so whatever an entry refers to has to come from the
    // record itself. Tests index the result, and so depend on it following the order of the
    // entries that were kept.
    static std::vector<Ref<DecorationObject>> Rebuild(const PlacementResults& record) {
        const auto parent = SceneObject::Create("Rebuilt");
        std::vector<Ref<IIdentifiable>> existing;
        PlacementResultGenerator::GenerateResults(existing, record, parent, nullptr, nullptr, nullptr);
        return parent->GetComponentsInChildren<DecorationObject>();
    }

    // Every entry is a beret; parentGuid is the guid of the entry it hangs on, and leaving it out
    // makes a loose one. Tests spoil single fields afterwards.
    static PlacementData Entry(std::string guid, std::string parentGuid = {}) {
        PlacementData data{.decorationConfig = Paris::Beret(), .guid = std::move(guid)};
        data.attachedObjectGuid = std::move(parentGuid);
        data.originalAttachmentRotation = data.attachedObjectOriginalRotation = {};
        return data;
    }
};

}

TEST_F(Decorations, EachThemedListAnswersItsOwnEnum) {
    EXPECT_EQ(DecorationConfig::Values(), DecorationConfigs::Values());
    const Ref<Enum<DecorationConfig>> paris = Paris::Values();
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->AssetName(), "ParisCakeAssembly");
    EXPECT_THAT(paris->Items(), testing::Contains(Paris::Arch()));
    EXPECT_THAT(paris->Items(),
                testing::Not(testing::Contains(DecorationConfig::MariachiDecorationConfigs::Sombrero())));
    const auto planets = DecorationConfig::USAPlanetsDecorationConfigs::Values();
    ASSERT_TRUE(planets) << "a list without items of its own";
    EXPECT_EQ(planets->EnumGuid(), "a1df6785dcbf7fa4ba57a751a5d6fe2d");
    // Asking twice must give the same list object, not an equal one built anew.
    EXPECT_EQ(DecorationConfig::USAPlanetsDecorationConfigs::Values(), planets);
}

TEST_F(Decorations, TheSixteenThemedListsHoldTheCatalogue) {
    using D = DecorationConfig;
    // Each row ties a list to its fixed guid and its number of items. Adding an item to a list
    // means changing its row here and the total at the end.
    const struct {
        Ref<Enum<DecorationConfig>> list;
        const char* guid;
        size_t items;
    } catalogue[] = {
        {D::AvatarBaseDecorationConfigs::Values(), "b890108abe3e07149960155271c4b1ff", 5},
        {D::AvatarItemDecorationConfigs::Values(), "aab5773ee3235d641b493f6bf15c7936", 27},
        {D::FilmReelFlickingAssembly::Values(), "af1cb0a2040e60f4e821fa1da5acf55d", 16},
        {D::FilmReelModellingConnecting::Values(), "465b862043f047f4f8702b4e88cd7332", 42},
        {D::JapanSumoDecorationConfigs::Values(), "12f956f0c5a434ad9873a1899747e9fc", 12},
        {D::LaCatrinaFlickingAssembly::Values(), "8ff76156eb5ed9d43a54efdd9bd9be55", 30},
        {D::MariachiDecorationConfigs::Values(), "0781a763c94d64e4f8daaac48ba93bdf", 15},
        {D::MariachiFlickingDecorationConfigs::Values(), "e6db422bb53744864ba8010e897c4d38", 40},
        {D::YsoldeAFlickingAssembly::Values(), "19b9cbf2267529c41b0e8e70a2f910e3", 27},
        {D::YsoldeModellingConnecting::Values(), "2566fa70a19607e4aabe1d572594bfe1", 27},
        {D::MayanCakeAssembly::Values(), "fa1c6d7d50bfb1541a037bb4c840ea15", 16},
        {D::ParisCakeAssembly::Values(), "ef05d427626524a4c853ab2cb07b25ae", 35},
        {D::PetitDejeunerFlicking::Values(), "9ce44a99a16293e44a2f7cf6112bdf7a", 21},
        {D::PetitDejeunerModellingConnecting::Values(), "85dd4c931dad4485faf5dd5bede24bd6", 7},
        {D::USARizedozDecorationConfigs::Values(), "3c7b5ac0bdb494a9b997f73abfcfe8e0", 25},
        {D::USAPlanetsDecorationConfigs::Values(), "a1df6785dcbf7fa4ba57a751a5d6fe2d", 45},
    };
    size_t all = 0;
    for (const auto& [list, guid, items] : catalogue) {
        // Stops before the list is dereferenced; the guid tells which row had none.
        ASSERT_TRUE(list) << guid;
        EXPECT_EQ(list->EnumGuid(), guid);
        EXPECT_EQ(list->Items().size(), items) << list->AssetName();
        all += list->Items().size();
    }
    EXPECT_EQ(all, 390u);
}

TEST_F(Decorations, AnItemThatWearsWhatAnEarlierStepMadeShowsNoLongerTheLookOfItsTemplate) {
    const auto config =
        CheckedCast<DecorationConfig>(EnumRegistry::FindItem("DecorationConfigs", "PetitDejeunerBuilt/Teapot"));
    ASSERT_TRUE(config && config->useGeneratedVisual);
    const auto teapot = Make(config, {0, 0, 0});
    // Taken before the new visual is applied, so this holds only the template's own renderers and
    // none of those that come with the built teapot.
    const auto stock = teapot->Owner()->GetComponentsInChildren<Renderer>();
    ASSERT_FALSE(stock.empty());
    // Counts afresh at each call and leaves triggers out, so the numbers before and after the new
    // visual can be compared.
    const auto solids = [&] {
        return std::ranges::count_if(teapot->Owner()->GetComponentsInChildren<Collider>(),
                                     [](const Ref<Collider>& collider) { return !collider->isTrigger; });
    };
    const auto colliders = solids();

    const auto built = SceneObject::Create("Built teapot");
    built->AddComponent<MeshRenderer>();
    teapot->ApplyVisual(built, true, false);
    for (const auto& renderer : stock) EXPECT_FALSE(renderer->Enabled()) << renderer->Owner()->Path();
    EXPECT_TRUE(built->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_EQ(solids(), colliders) << "it moves as before";

    // Hiding and showing again is the risky part: switching on every renderer under the teapot
    // would bring the stock look back beside the built one.
    teapot->SetRenderersEnabled(false);
    EXPECT_FALSE(built->GetComponent<MeshRenderer>()->Enabled());
    teapot->SetRenderersEnabled(true);
    for (const auto& renderer : stock) EXPECT_FALSE(renderer->Enabled()) << "and is shown again without the stock look";
}

TEST_F(Decorations, WithoutAVisualOneFallsBackToItsOwnObject) {
    const auto beret = Make(Paris::Beret(), {0, 0, 0});
    // With no visual given, no link is recorded, yet InstanceVisual is still set, so callers can
    // use it without a check of their own.
    EXPECT_NO_THROW(beret->ApplyVisual(nullptr, true, true));
    EXPECT_FALSE(beret->VisualLink());
    EXPECT_TRUE(beret->InstanceVisual());
}

TEST_F(Decorations, TheStreetLampLightsWhenPutOnTheCakeAndGoesOutWhenPickedUpAgain) {
    const auto lamp = Make(Paris::StreetLamp(), {0, 0, 0});
    const Ref<SceneObject> glow = lamp->Owner()->FindDescendant("Glow");
    ASSERT_TRUE(glow);
    // The glow has to start dark, or the first event would prove nothing.
    EXPECT_FALSE(glow->ActiveSelf());
    lamp->DecorationConnectedEvent.Dispatch();
    EXPECT_TRUE(glow->ActiveSelf());
    lamp->DecorationGrabbedEvent.Dispatch();
    EXPECT_FALSE(glow->ActiveSelf());
    lamp->RevealEvent.Dispatch();
    EXPECT_TRUE(glow->ActiveSelf()) << "and it shines at the reveal";
}

TEST_F(Decorations, MovingOneToAnotherParentKeepsItsNewJoint) {
    const auto first = Make(Paris::Arch(), {0, 0, 0}), second = Make(Paris::Arch(), {2, 0, 0});
    const auto beret = Make(Paris::Beret(), {1, 1, 0});
    // Both offsets name the place where the beret already is: 0 + 1 from the first arch and 2 - 1
    // from the second are both x = 1. Only the parent changes.
    beret->ConnectWithJoints({}, {1, 1, 0}, first, nullptr);
    beret->ConnectWithJoints({}, {-1, 1, 0}, second, nullptr);
    // The frames give anything the move put off time to happen. The joint to the second arch must
    // still be there afterwards, and the first arch must have no children left.
    Frames(3);
    EXPECT_TRUE(beret->IsAttached && beret->HasValidJoint());
    EXPECT_EQ(beret->Parent(), second);
    EXPECT_TRUE(first->Children().empty());
}

TEST_F(Decorations, AHostileRecordLosesOnlyItsBadEntries) {
    PlacementResults record;
    // The entries are, by index: 0 and 1 a sound pair, 2 one whose parent isn't in the record, 3
    // and 4 a ring, 5 its own parent, and 6 and 7 two that are spoiled below.
    record.placementDatas = {Entry("base"),   Entry("hat", "base"),  Entry("orphan", "nobody"), Entry("a", "b"),
                             Entry("b", "a"), Entry("self", "self"), Entry("unknown"),          Entry("nan")};
    record.placementDatas[6].decorationConfig = nullptr;
    record.placementDatas[7].position.x = std::nanf("");
    record.visualLinks = {{"nobody", "hat", false}, {"base", "hat", true}};

    const auto rebuilt = Rebuild(record);
    // Entries 5, 6 and 7 are dropped, so 8 - 3 = 5 remain, and indices 0 to 4 still match those of
    // the record. The orphan is kept and adds no error to the count.
    ASSERT_EQ(rebuilt.size(), 5u);
    EXPECT_EQ(TakeErrors().size(), 6u); // Three entries, two links and the ring.
    EXPECT_EQ(rebuilt[1]->Parent(), rebuilt[0]);
    EXPECT_FALSE(rebuilt[0]->HasValidJoint()) << "it was loose";
    EXPECT_TRUE(rebuilt[2]->HasValidJoint() && rebuilt[2]->IsAttached) << "held by the world, its parent being gone";
    EXPECT_FALSE(rebuilt[2]->Parent());
    // The ring has to be broken somewhere, but either of the two may keep its parent.
    EXPECT_FALSE(rebuilt[3]->Parent() && rebuilt[4]->Parent());
    Frames(10);

    record.placementDatas.resize(PlacementResults::MostPlacements + 1);
    EXPECT_NE(record.FindFault(), "");
}

TEST_F(Decorations, AWeighedSpawnerWithModifiedWeightsRunsOutAndTakesItemsBack) {
    // The beret has a weight of 2 and the arch 0. With modified weights each draw takes one off,
    // so two berets come, then nothing, and the arch never does.
    const auto spawner = Spawner({.weighedSpawnerConfig = {{{Paris::Beret(), 2}, {Paris::Arch(), 0}}, true}});
    const auto first = spawner->GetNextDecorationObject();
    EXPECT_EQ(Draw(*spawner, 2), "Beret - ");
    spawner->ReturnToPool(first);
    EXPECT_FALSE(first->Owner()->ActiveInHierarchy());
    // The very same object comes back, which shows that returning it also restored its weight.
    EXPECT_EQ(spawner->GetNextDecorationObject(), first);
}

TEST_F(Decorations, FixedSpawnersKeepTheirOrder) {
    const auto list = Spawner({.spawnerType = SpawnerType::FixedItemList,
                               .fixedItemSpawnerConfig = {{Paris::Beret(), Paris::Arch()}, ReinsertLocation::Last}});
    // The beret is drawn and goes back to the end of the list, so the arch now comes first and the
    // third draw finds the list empty.
    list->ReturnToPool(list->GetNextDecorationObject());
    EXPECT_EQ(Draw(*list, 3), "Arch Beret - ");

    const auto sets = Spawner({.spawnerType = SpawnerType::FixedSetList,
                               .fixedSetSpawnerConfig = {2, {{{Paris::Beret()}}, {{Paris::Arch(), Paris::Poodle()}}}}});
    int emptied = 0;
    sets->OnEmptiedSpawnTable.Subscribe({sets, [&] { ++emptied; }});
    // The end of each set gives one empty draw, so five draws yield three items and two dashes.
    // The event is raised once for all of that, not once per set.
    EXPECT_EQ(Draw(*sets, 5), "Beret - Arch Poodle - ");
    EXPECT_EQ(emptied, 1);
}

TEST_F(Decorations, ASnappingPointTakesOnlyAFreeOppositeWithinReach) {
    const auto set = Spawn(R"(
children:
  Pin: {SnappingPoint: Male}
  OtherPin: {position: [0.01, 0, 0], SnappingPoint: Male}
  Far: {position: [0.2, 0, 0], SnappingPoint: Female}
  Near: {position: [0.08, 0, 0], SnappingPoint: Female}
)");
    // The points come in the order of the children above: Pin, OtherPin, Far, Near.
    const auto points = set->GetComponentsInChildren<SnappingPoint>();
    const auto pin = points[0], otherPin = points[1], near = points[3];
    // OtherPin is the closest at 0.01 but of the same kind, and Far at 0.2 is out of reach, which
    // leaves Near at 0.08.
    ASSERT_EQ(pin->FindOtherPointToSnapTo({}), near);
    pin->Connect(near);
    // Near is only 0.07 away from OtherPin, but it is taken.
    EXPECT_FALSE(otherPin->FindOtherPointToSnapTo({}));

    near->Owner()->SetPosition({0.11f, 0, 0});
    EXPECT_EQ(pin->FindOtherPointToSnapTo({}), near) << "a link holds further than it forms";
    pin->Disconnect();
    // At 0.11 the old link still held, but no new one forms, so the reach for forming lies between
    // 0.08 and 0.11.
    EXPECT_FALSE(pin->FindOtherPointToSnapTo({}));
}

TEST_F(Decorations, AStickyThingClingsUnderWhatItHitsUntilThatIsGone) {
    const auto set = Spawn(R"(
StickyPhysicsService: {}
children:
  Ceiling: {position: [0, 1, 0], BoxCollider: {size: [4, 0.2, 4]}, Rigidbody: {isKinematic: true}}
  Slippery: {position: [5, 1, 0], BoxCollider: {size: [4, 0.2, 4]}, Rigidbody: {isKinematic: true}, NonSticking: {}}
  Jam: {position: [0.2, 0.7, 0.2], BoxCollider: {size: 0.2}, Rigidbody: {mass: 0.05}, StickyBehaviour: Jam}
  Other: {position: [5, 0.7, 0], BoxCollider: {size: 0.2}, Rigidbody: {mass: 0.05}, StickyBehaviour: Jam}
)");
    const auto jam = set->FindDescendant("Jam"), other = set->FindDescendant("Other");
    // Both are thrown upwards at the same speed, so the surface they hit makes the difference.
    for (const auto& thrown : {jam, other}) thrown->GetComponent<Rigidbody>()->SetVelocity({0, 3, 0});
    player.Wait(1);
    // The ceiling's underside is at 1 - 0.1 = 0.9 and the jam is 0.1 from centre to top, so it
    // hangs at 0.8.
    EXPECT_NEAR(jam->Position().y, 0.8f, 0.03f);
    EXPECT_LT(other->Position().y, 0);

    // Only the body goes; the ceiling's object and its collider stay. That must be enough to
    // remove the joint and let the jam fall.
    Destroy(set->FindDescendant("Ceiling")->GetComponent<Rigidbody>());
    player.Wait(1);
    EXPECT_LT(jam->Position().y, 0);
    EXPECT_FALSE(jam->GetComponent<ConfigurableJoint>());
}

TEST_F(Decorations, TheRayOfWhatIsCarriedStartsATenthOfAPhonesHeightAboveTheFinger) {
    const struct {
        Vector2Int screen;
        float up;
    } cases[] = {{{1080, 2400}, 192}, {{1080, 1920}, 192}, {{1440, 2560}, 256}, {{600, 800}, 80}};
    for (const auto& [screen, up] : cases) {
        Screen::SetSize(screen);
        const Vector2 offset = PlacementController::PlacementRayScreenOffset();
        EXPECT_EQ(offset.x, 0);
        EXPECT_NEAR(offset.y, up, 0.01f) << screen.x << " x " << screen.y;
    }
}
