/*
 * Tests flicking items off a fork onto a cake, from the pure aiming sums up to whole rounds played
 * through the real game step. The FlickAim tests call static functions with plain numbers and need
 * no scene. The Flicking tests start a mini game, wait for an item on the fork, press and pull it
 * with a simulated finger, then compare where the item ends up with the landing the aiming arc
 * showed before the release. That landing has to be copied while the aim is still held, and the
 * finger stays down between the aiming helper and the release. A slow-frame variant repeats the
 * flights at a fifth of a second a frame, and the last tests let bots play and rebuild the cake
 * from stored JSON.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/spawning/DecorationSpawners.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/StandardCamera.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

// Ranges and curves picked so that results can be worked out by hand: reach runs evenly over z 2
// to 4, while height starts halfway up its curve, so an unpulled item already gets 0.2 + 0.5 * 1 =
// 0.7.
ItemFlickControllerConfig AimConfig() {
    ItemFlickControllerConfig config;
    config.reachProgress = AnimationCurve::Linear(0, 0, 1, 1);
    config.heightProgress = AnimationCurve::Linear(0, 0.5f, 1, 1);
    config.targetRange = {.minX = -1, .maxX = 1, .minY = 0.2f, .maxY = 1.2f, .minZ = 2, .maxZ = 4};
    return config;
}

TEST(FlickAim, TheFullPullFollowsTheWidthOnlyOnScreensNarrowerThanNineBySixteen) {
    // The screen is exactly 0.5625 wide for its height, the boundary case, so the range is a
    // quarter of the height: 0.25 * 960 = 240.
    EXPECT_FLOAT_EQ(ItemFlickAim::ControlRange(0.25f, 0.5625f, {540, 960}), 240);
    // At 0.5 the screen is narrower than the reference, so the width decides: 0.25 * 500 / 0.5625
    // is about 222, where the height would have given 250.
    EXPECT_FLOAT_EQ(ItemFlickAim::ControlRange(0.25f, 0.5f, {500, 1000}), 0.25f * 500 / 0.5625f);
    // A wider screen does not lengthen the pull; the height still gives 0.25 * 960 = 240.
    EXPECT_FLOAT_EQ(ItemFlickAim::ControlRange(0.25f, 0.75f, {720, 960}), 240);
}

TEST(FlickAim, TheFingerMapsToEndPointHandlesAndHeldItem) {
    const ItemFlickControllerConfig config = AimConfig();
    const Vector2 origin{200, 300};
    // One finger position with what each aiming function should make of it. The sideways share u
    // is 0.5 at the origin and reaches 0 or 1 a full range to either side; amount is the downward
    // pull as a share of the range.
    struct Case {
        Vector2 finger;
        float u, amount;
        Vector3 end, held;
        float height;
    };
    // The slot stands at (1, 2, 3), pulled back by up to 0.4.
    const Case cases[] = {
        // At or above the slot's height there is no pull, only a sideways shift.
        {{200, 300}, 0.5f, 0, {0, 7, 2}, {1, 2, 3}, 0.2f + 0.5f},
        {{300, 500}, 0.75f, 0, {-0.5f, 7, 2}, {1.1f, 2, 3}, 0.2f + 0.5f},
        // Half a range down and a full range to the left.
        {{0, 200}, 0, 0.5f, {1, 7, 3}, {0.8f, 2, 2.8f}, 0.2f + 0.75f},
        // Beyond the range it saturates.
        {{900, -500}, 1, 1, {-1, 7, 4}, {1.2f, 2, 2.6f}, 1.2f},
    };
    // With a range of 200, the finger at (300, 500) is 100 to the right, so u = 0.5 + 100 / 400 =
    // 0.75. The end point mirrors that, going from x = 1 at u = 0 to x = -1 at u = 1, which gives
    // -0.5, while the held item moves with the finger: 1 + 0.25 * 0.4 = 1.1.
    for (const Case& c : cases) {
        const auto pull = ItemFlickAim::PullFrom(c.finger, origin, 200);
        EXPECT_FLOAT_EQ(pull.u, c.u);
        EXPECT_FLOAT_EQ(pull.Amount(), c.amount);
        // The 7 is the height handed in for the end point; it passes through unchanged as y, and
        // only x and z depend on the pull.
        EXPECT_LT(Distance(ItemFlickAim::EndPoint(config, pull, 7), c.end), 1e-5f);
        EXPECT_NEAR(ItemFlickAim::HandleHeight(config, pull), c.height, 1e-5f);
        EXPECT_LT(Distance(ItemFlickAim::HeldItemPosition({1, 2, 3}, pull, 0.4f), c.held), 1e-5f);
    }
}

TEST(FlickAim, CurvesBeyondTheirRangeSaturate) {
    ItemFlickControllerConfig config = AimConfig();
    // The curve leaves 0 to 1 at both ends. Used as it stands it would put the end point at z = 1
    // and z = 5, outside the target range of 2 to 4.
    config.reachProgress = AnimationCurve::Linear(0, -0.5f, 1, 1.5f);
    // v runs against the pull: 1 is no pull and gives the nearest z, 0 is a full pull and gives
    // the farthest.
    EXPECT_FLOAT_EQ(ItemFlickAim::EndPoint(config, {.u = 0.5f, .v = 1}, 0).z, 2);
    EXPECT_FLOAT_EQ(ItemFlickAim::EndPoint(config, {.u = 0.5f, .v = 0}, 0).z, 4);
}

TEST(FlickAim, BatchesFillTheMiddleTheOuterTinesOrAll) {
    using Slots = std::vector<int>;
    // The numbers are slot indices from 0 to 2, so a lone item sits in the middle and a pair
    // leaves the middle free.
    EXPECT_EQ(ItemFlickController::GetSlotAssignmentArray(1), Slots({1}));
    EXPECT_EQ(ItemFlickController::GetSlotAssignmentArray(2), Slots({0, 2}));
    // Sizes other than one and two fall back to all three slots, including an empty batch and one
    // larger than the fork.
    for (int size : {0, 3, 5}) EXPECT_EQ(ItemFlickController::GetSlotAssignmentArray(size), Slots({0, 1, 2}));
}

TEST(FlickAim, AFlightLastsItsLengthOverItsSpeed) {
    // A path of one point has no length, so its duration is exactly zero.
    EXPECT_EQ(ItemFlickObject::CalculatePathDuration({{1, 2, 3}}, 2), 0);
    // The segments are 5 and 1 long, so 6 units at a speed of 2 take 3 seconds.
    EXPECT_FLOAT_EQ(ItemFlickObject::CalculatePathDuration({{0, 0, 0}, {0, 3, 4}, {0, 3, 5}}, 2), 3);
}

TEST(FlickAim, TheSlideServesExactlyWhenItEndsTheGame) {
    for (int step = 0; step < 4; ++step) {
        // With the flag set, only the last of the four steps, index 3, ends the game; the step
        // count itself is one past it.
        EXPECT_EQ(FlickingAssemblyMiniGame::SlideEndsGame(true, step, 4), step == 3) << step;
        EXPECT_TRUE(FlickingAssemblyMiniGame::SlideEndsGame(false, step, 4)) << step;
    }
}

// Shared footing for the tests that run the real step: it starts the game, finds an item to take,
// aims it and reads what was stored. The helpers drive the simulated player, so they advance the
// game as they go.
struct Flicking : StepTest {
    using StepTest::StepTest;
    Ref<FlickingAssemblyMiniGame> StartFlicking() { return Start<FlickingAssemblyMiniGame>("FlickingTest", 2); }

    // Waits until the fork is in its selecting state and holds an item that is both visible and
    // interactable. The loop does not stop at the first match, so with several items ready the
    // last slot in the fork's order is returned.
    Ref<ItemFlickSlot> AwaitSlot(const Ref<FlickingAssemblyMiniGame>& game) {
        const auto fork = game->ItemFlickController();
        Ref<ItemFlickSlot> found;
        player.Await("items on the fork", [&] {
            if (fork->CurrentControllerState() != ItemFlickController::ControllerState::Selecting) return false;
            for (const auto& slot : fork->Itemslots()) {
                if (slot->IsInteractable() && slot->IsItemVisible()) found = slot;
            }
            return bool(found);
        });
        return found;
    }

    // The pixel to press for a slot: a point 0.06 above the slot's own position, projected to the
    // screen.
    static Vector2 On(const Ref<ItemFlickSlot>& slot) {
        return Spot(slot->Owner()->Position() + Vector3(0, 0.06f, 0)).pixels;
    }

    /// Pulls the slot's item straight back until the ghost sits on the cake; false if it never does.
    bool AimAtTheCake(const Ref<FlickingAssemblyMiniGame>& game, const Ref<ItemFlickSlot>& slot) {
        const auto fork = game->ItemFlickController();
        // The press is never released in here, whether or not an aim is found, so the caller can
        // look at the arc and must let go itself.
        player.Press(On(slot));
        const Vector2 origin = slot->FlickOriginScreenPosition();
        // Pulls are shares of the control range, which keeps them independent of the screen's
        // size. They grow in steps of 0.05 from a quarter to just under 0.9, and the first that
        // reaches the cake is kept.
        for (float pull = 0.25f; pull < 0.9f; pull += 0.05f) {
            player.MoveTo(origin + Vector2(0, -pull * fork->ControlRange()), 0.05f);
            // A further frame after the move, so that the alignment read next belongs to the new
            // finger position.
            player.Frame();
            if (IsOnCake(game)) return true;
        }
        return false;
    }

    /// Above its foot, where the arc itself meets the cake.
    static bool IsOnCake(const Ref<FlickingAssemblyMiniGame>& game) {
        const auto renderer = game->ItemFlickController()->BezierLineRenderer();
        // A valid landing alone is not enough, since one on the plate has no placement object. A
        // drawn end below 1 adds that the line was cut short by what it met.
        const auto& landing = renderer->Alignment();
        return landing.IsValid && landing.PlacementObject != nullptr && renderer->DrawnEnd() < 1;
    }

    // Reads step 2, the same number StartFlicking passes, so it does not fit the tests that start
    // a game with step 3.
    const PlacementResults& Stored() const {
        return *Session()->GetStep(2)->GetStorage<FlickingAssemblyStorage>()->SerializableData();
    }
};

TEST_F(Flicking, TheArcShowsWhereTheItemLandsAndItSticksThere) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    const auto slot = AwaitSlot(game);
    // Taken before the flick, so the test can follow this item after it has left the slot.
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    ASSERT_TRUE(AimAtTheCake(game, slot));
    const auto renderer = fork->BezierLineRenderer();
    EXPECT_LT(renderer->DrawnEnd(), 1) << "the line stops where it meets the cake";
    ASSERT_TRUE(renderer->Ghost());
    EXPECT_TRUE(renderer->Ghost()->Owner()->ActiveSelf());
    // Copied by value, because the release ends the aim and the comparison further down needs the
    // landing as it was shown.
    const ItemFlickAlignment landing = renderer->Alignment();
    player.Release();
    EXPECT_EQ(fork->CurrentControllerState(), ItemFlickController::ControllerState::Flicking);
    EXPECT_FALSE(renderer->Ghost()) << "the ghost goes with the aim";
    player.Await("the landing", [&] { return !item->IsFlicking(); }, 5);
    const auto decoration = item->DecorationObject();
    EXPECT_TRUE(decoration->IsAttached);
    EXPECT_LT(Distance(decoration->Owner()->Position(), landing.Position()), 0.05f) << "where the ghost showed";
    EXPECT_EQ(game->FlickedCount(), 1);
    const Vector3 anchor = decoration->OriginalAttachment().anchor;
    // Guards the next check: with an anchor near zero, a splash placed at the item's own centre
    // would pass too. The 1e-4 tolerance is smaller than this minimum, so the two cases stay
    // apart.
    EXPECT_GT(Length(anchor), 1e-3f) << "a joint's anchor to see";
    EXPECT_LT(Distance(Scenes::FindObject("Splat")->Position(), item->Owner()->Position() + anchor), 1e-4f)
        << "the splash shows where it stuck";

    // Storing the same target again, as when it comes back, keeps one record of each decoration.
    game->FinishMiniGame(false);
    game->FinishMiniGame(false);
    ASSERT_EQ(game->StoredPlacements().placementDatas.size(), 1u);
    EXPECT_EQ(game->StoredPlacements().placementDatas[0].guid, decoration->GetGuid());
    // The finish leans the camera in on the cake.
    const auto camera = CameraID::FlickingAssemblyCameraIDs::Default()->GetStandardCamera()->Owner();
    // Measured only after the finish was called, so that the 0.5 of forward travel counts from
    // there.
    const float startZ = camera->Position().z;
    player.Await("the camera's lean", [&] { return camera->Position().z > startZ + 0.5f; }, 10);
}

TEST_F(Flicking, OffTheEndOfItsArcAnItemDropsFromWhereItIs) {
    const auto game = StartFlicking();
    const auto slot = AwaitSlot(game);
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    const auto body = item->DecorationObject()->Owner()->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    // High over the counter, so that nothing meets it on the way.
    const Vector3 from = item->Owner()->Position() + Vector3(0, 3, 0);
    slot->LaunchCurrentItem();
    // Filled inside the landed event itself. Read any later, the velocity would already include
    // falling, and the check for no push would fail.
    std::optional<std::pair<Vector3, Vector3>> atTheEnd;
    item->OnLandedEvent.Subscribe(
        {Unowned, [&](Ref<ItemFlickObject>) { atTheEnd = std::pair(body->Velocity(), body->AngularVelocity()); }});
    // The empty last argument means a flight without a landing, so the item runs the path to its
    // end and the landed event still has to fire.
    item->FlickAcrossPath({from, from + Vector3(0, 0.2f, 0.3f), from + Vector3(0, 0.3f, 0.6f)}, 3, {});
    player.Await("the end of the arc", [&] { return atTheEnd.has_value(); }, 5);
    EXPECT_LT(Length(atTheEnd->first), 0.05f) << "no push";
    EXPECT_LT(Length(atTheEnd->second), 0.05f) << "no spin";
    EXPECT_FALSE(item->IsFlicking());
}

/// Frames of a fifth of a second, as a busy machine draws them, carry a flying item further than a landing's reach.
struct FlickingOnASlowMachine : Flicking {
    // Hands the longer frame to the constructor inherited from StepTest, so each test of this
    // fixture runs at 0.2 seconds a frame.
    FlickingOnASlowMachine() : Flicking(1.0f / 5) {}
};

TEST_F(FlickingOnASlowMachine, AFlightStillStopsWhereItsLandingLies) {
    const auto game = StartFlicking();
    const auto slot = AwaitSlot(game);
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    // Straight ahead for three units, with the landing early on, where the flight is fastest.
    const Vector3 from = item->Owner()->Position();
    std::vector<Vector3> path;
    // Eleven points 0.3 apart, which makes the path three units long.
    for (int i = 0; i <= 10; ++i) path.push_back(from + Axis::Forward * (0.3f * float(i)));
    // Lies between the second and third points, at 0.45 of the way forward, and 0.1 above the
    // path. An item merely stopped on the path would miss it by 0.1, so the check below passes
    // only if the item is set on the landing itself.
    const Vector3 landingAt = from + Axis::Forward * 0.45f + Axis::Up * 0.1f;
    slot->LaunchCurrentItem();
    item->FlickAcrossPath(path, 3.2f, ItemFlickAlignment(RaycastHit{}, nullptr, landingAt, Quaternion()));
    // A single frame must be enough: the flight has to notice that it went past the landing within
    // that step.
    player.Frame();
    EXPECT_FALSE(item->IsFlicking()) << "its first frame flew it past the landing";
    EXPECT_LT(Distance(item->Owner()->Position(), landingAt), 1e-4f);
}

TEST_F(FlickingOnASlowMachine, AnItemPulledBackOntoTheCakeStaysWhereTheArcShowed) {
    const auto game = StartFlicking();
    const auto slot = AwaitSlot(game);
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    // The fork shows its items a moment after they are there.
    player.Wait(1.5f);
    ASSERT_TRUE(AimAtTheCake(game, slot));
    const ItemFlickAlignment landing = game->ItemFlickController()->BezierLineRenderer()->Alignment();
    player.Release();
    player.Await("the landing", [&] { return !item->IsFlicking(); }, 5);
    // The extra wait after the landing gives physics time to move the item, so the checks show
    // that it stays and not just that it arrived.
    player.Wait(2);
    const auto decoration = item->DecorationObject();
    EXPECT_TRUE(decoration->IsAttached);
    EXPECT_LT(Distance(decoration->Owner()->Position(), landing.Position()), 0.05f) << "where the ghost showed";
}

/// Five straight pulls that land each item on the one before: at a fifth of a second a frame, an item that has
/// become part of the cake takes the next as well as the bare cake does. The waits are in the game's time, so the
/// round's own clock does not end it early.
TEST_F(FlickingOnASlowMachine, ItemsStackOnEarlierItemsOfACake) {
    const auto game = Start<FlickingAssemblyMiniGame>("LaCatrina", 3);
    const auto fork = game->ItemFlickController();
    const Ref<SceneObject> table = game->Turntable()->LazySusanStick()->Owner();
    // Waits in this test are multiplied by this, to fit the longer frames.
    const float frames = Player::FrameTime * 5;
    int onEarlierItem = 0;
    for (int flick = 0; flick < 5; ++flick) {
        const auto slot = AwaitSlot(game);
        const Ref<ItemFlickObject> item = slot->CurrentItem();
        player.Wait(1.5f * frames);
        ASSERT_TRUE(AimAtTheCake(game, slot)) << flick;
        const ItemFlickAlignment landing = fork->BezierLineRenderer()->Alignment();
        // Adds one when the object under the landing is itself a flicked item. The placement
        // object is not null here, since AimAtTheCake succeeded only with one.
        onEarlierItem += landing.PlacementObject->Owner()->GetComponent<ItemFlickObject>() != nullptr;
        // Kept in the table's own space and turned back into world space for the check, so any
        // turning of the table between release and check does not count as an error.
        const Vector3 onTable = table->InverseTransformPoint(landing.Position());
        player.Release();
        player.Await("the landing", [&] { return !item->IsFlicking(); }, 5);
        player.Wait(2 * frames);
        const auto decoration = item->DecorationObject();
        EXPECT_TRUE(decoration->IsAttached) << flick;
        EXPECT_LT(Distance(decoration->Owner()->Position(), table->TransformPoint(onTable)), 0.05f) << flick;
    }
    // The first item has none before it to land on, so at most four of the five can count.
    EXPECT_GE(onEarlierItem, 3) << "most land on an item flicked before";
    EXPECT_EQ(game->State(), MiniGameState::Playing);
}

/// A soft pull brings the arc down onto the plate at the cake's foot, so that it meets something only on its last
/// stretch, between the last of its points and its end: the arc shows that landing, and the item lands there rather
/// than dropping from the air short of it.
TEST_F(FlickingOnASlowMachine, AnArcThatMeetsSomethingOnlyAtItsEndLandsTheItemThere) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    const auto renderer = fork->BezierLineRenderer();
    const auto slot = AwaitSlot(game);
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    player.Wait(1.5f * Player::FrameTime * 5);
    // Along the arc's middle line, the stretch on which it first meets something.
    const auto firstMeeting = [&] {
        const std::vector<Vector3> arc = renderer->ArcPoints();
        for (size_t i = 0; i + 1 < arc.size(); ++i) {
            const float length = Distance(arc[i], arc[i + 1]);
            if (Physics::Raycast({arc[i], (arc[i + 1] - arc[i]) / length}, length, {.includeTriggers = false}))
                return int(i);
        }
        return -1;
    };
    player.Press(On(slot));
    const Vector2 origin = slot->FlickOriginScreenPosition();
    bool atItsEnd = false;
    // Fine steps of 0.01, because only a narrow band of pulls hits with the last stretch alone.
    // The loop stops as soon as one is found, which leaves the finger at that pull for the checks
    // and the release.
    for (float pull = 0.1f; pull < 0.6f && !atItsEnd; pull += 0.01f) {
        player.MoveTo(origin + Vector2(0, -pull * fork->ControlRange()), 0.05f);
        player.Frame();
        // Stretches count from 0, so the last one has index Smoothness() - 1; a clear arc gives -1
        // and does not match.
        atItsEnd = firstMeeting() == renderer->Smoothness() - 1;
    }
    ASSERT_TRUE(atItsEnd) << "no pull brings only the arc's last stretch down onto something";
    const ItemFlickAlignment landing = renderer->Alignment();
    ASSERT_TRUE(landing.IsValid) << "the arc is drawn down to where it meets the plate, so the ghost shows it there";
    EXPECT_TRUE(renderer->Ghost()->Owner()->ActiveSelf());
    player.Release();
    player.Await("the landing", [&] { return !item->IsFlicking(); }, 5);
    EXPECT_LT(Distance(item->Owner()->Position(), landing.Position()), 0.05f) << "it fell short of the arc's end";
}

/// Pulls from soft to hard, straight and to either side, walk the arc's end in over the plate and up the skirt of La
/// Catrina, whose foot is round: a ghost that comes down on the plate so close to the cake's foot that it is seen
/// touching it lands on that foot, and one shown on the plate keeps half its width from the cake.
TEST_F(FlickingOnASlowMachine, AnItemSeenTouchingTheCakesFootLandsOnIt) {
    const auto game = Start<FlickingAssemblyMiniGame>("LaCatrina", 3);
    const auto fork = game->ItemFlickController();
    const auto renderer = fork->BezierLineRenderer();
    const auto slot = AwaitSlot(game);
    const Ref<ItemFlickObject> item = slot->CurrentItem();
    player.Wait(1.5f * Player::FrameTime * 5);
    const Ref<SceneObject> cake = game->ActiveAssemblyTargets().at(0)->TargetGameObject();
    // Becomes the lowest underside of the cake's enabled solid colliders, taken as the height of
    // the plate it stands on. Triggers are left out because they could reach below the cake.
    float plate = Infinity;
    for (const Ref<Collider>& part : cake->GetComponentsInChildren<Collider>()) {
        if (!part->isTrigger && part->Enabled()) plate = std::min(plate, part->WorldBounds().Min().y);
    }
    player.Press(On(slot));
    const Vector2 origin = slot->FlickOriginScreenPosition();
    // Holds a copy of the landing; the reference in the loop follows the renderer and changes with
    // the next aim.
    std::optional<ItemFlickAlignment> onTheFoot;
    int onThePlate = 0;
    // Five directions, because on a round foot the distance to the plate's edge of the cake
    // differs from side to side.
    for (const float side : {-0.45f, -0.2f, 0.0f, 0.2f, 0.45f}) {
        for (float pull = 0.1f; pull < 0.7f; pull += 0.01f) {
            player.MoveTo(origin + Vector2(side, -pull) * fork->ControlRange(), 0.02f);
            player.Frame();
            const ItemFlickAlignment& landing = renderer->Alignment();
            if (!landing.IsValid || !renderer->Ghost()) continue;
            const Bounds ghost = renderer->Ghost()->Owner()->GetComponentInChildren<Renderer>()->WorldBounds();
            // Half of the wider horizontal extent, so the ghost counts as touching on whichever
            // axis it reaches farther.
            const float halfWidth = std::max(ghost.size.x, ghost.size.z) / 2;
            // No placement object means the ghost lies on the plate. Then nothing of the cake may
            // be within nine tenths of its half width; the missing tenth is slack for landings
            // that only just keep clear.
            if (!landing.PlacementObject) {
                ++onThePlate;
                for (const Ref<Collider>& near :
                     Physics::OverlapSphere(ghost.center, halfWidth * 0.9f, {.includeTriggers = false}))
                    EXPECT_FALSE(near->Owner()->IsDescendantOf(cake))
                        << "a ghost on the plate against the cake's foot, at a pull of " << pull << " to " << side;
            } else if (landing.HitInfo.point.y < plate + 0.1f) {
                onTheFoot = landing;
                // Leaves only the loop over pulls; the check after it leaves the loop over sides
                // as well. No further move is made, so the finger still holds the pull that found
                // the foot when it is released.
                break;
            }
        }
        if (onTheFoot) break;
    }
    EXPECT_GT(onThePlate, 0) << "the soft pulls come down on the plate";
    ASSERT_TRUE(onTheFoot) << "no pull lands the item on the cake's foot";
    player.Release();
    player.Await("the landing", [&] { return !item->IsFlicking(); }, 5);
    EXPECT_TRUE(item->DecorationObject()->IsAttached);
    EXPECT_LT(Distance(item->Owner()->Position(), onTheFoot->Position()), 0.05f) << "where the ghost showed";
}

/// The fork's items come one after another; the first can be taken before the last is there, and its flick flies.
TEST_F(Flicking, AnItemTakenWhileTheOthersAreStillComingIsFlicked) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    Ref<ItemFlickSlot> first;
    // Needs exactly one taken slot while the fork is already selecting, which catches the moment
    // between the first item's arrival and the second's. The count starts again on each call, so
    // at a count of one, first is that one slot.
    player.Await("the first item, before the others", [&] {
        int shown = 0;
        for (const auto& slot : fork->Itemslots()) {
            if (!slot->CurrentItem() || !slot->IsInteractable()) continue;
            ++shown;
            first = slot;
        }
        return shown == 1 && fork->CurrentControllerState() == ItemFlickController::ControllerState::Selecting;
    });
    const Ref<ItemFlickObject> item = first->CurrentItem();
    player.Press(On(first));
    player.MoveTo(first->FlickOriginScreenPosition() + Vector2(0, -0.5f * fork->ControlRange()), 0.1f);
    // Long enough for the other items to have come if the aim did not hold them back; the fork
    // must still be aiming afterwards.
    player.Wait(2);
    ASSERT_EQ(fork->CurrentControllerState(), ItemFlickController::ControllerState::Aiming)
        << "the others' coming ended the aim";
    for (const auto& slot : fork->Itemslots()) {
        if (slot != first) EXPECT_FALSE(slot->IsItemVisible()) << "the others wait out of sight while one is aimed";
    }
    player.Release();
    EXPECT_TRUE(item->IsFlicking());
}

TEST_F(Flicking, AnOverrideTimesItsOwnRounds) {
    const auto game = StartFlicking();
    AddContent("FlickingAssemblyConfigOverride OwnRounds: {baseConfig: FlickingAssembly, overrideStepConfigs: true, "
               "stepConfigs: [{stepDuration: 7, targetId: PetitDejeuner_StackedCakes}, "
               "{stepDuration: 20, targetId: Planets_Sun}]}");
    const auto config = Assets::Load<FlickingAssemblyConfigOverride>("OwnRounds");
    ASSERT_TRUE(config);
    // The first entry's 7 seconds are used even though the session's step is number 2: the
    // override counts its own rounds from the start of its list.
    EXPECT_EQ(config->CalculateMiniGameTime(Session()->GenerationResults(), Session()->GetStep(2), {}).Seconds(), 7);
    // The longest game is the sum of the rounds, 7 + 20 = 27.
    EXPECT_EQ(config->MaximumGameTime(), 27);
}

TEST_F(Flicking, LettingGoAboveTheForkPutsTheItemBack) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    const auto slot = AwaitSlot(game);
    std::vector<std::string> heard;
    // Both handlers write to one list, so the test checks the order of the events and not only
    // that they came.
    fork->FlickCancelledEvent.Subscribe({game, [&](float) { heard.push_back("cancelled"); }});
    fork->SelectedObjectEvent.Subscribe(
        {game, [&](Ref<DecorationObject> picked) { heard.push_back(picked ? "picked" : "none"); }});
    player.Press(On(slot));
    // Screen y grows upward, so 100 pixels down is a pull, while the move below to 1 pixel above
    // the origin is already enough to cancel.
    player.MoveTo(slot->FlickOriginScreenPosition() + Vector2(0, -100), 0.1f);
    EXPECT_FALSE(fork->IsInCancelPosition());
    player.MoveTo(slot->FlickOriginScreenPosition() + Vector2(0, 1), 0.1f);
    EXPECT_TRUE(fork->IsInCancelPosition());
    EXPECT_FALSE(fork->BezierLineRenderer()->IsAiming()) << "no arc while it would be put back";
    player.Release();
    // The selection is cleared after the cancel is announced, and the clearing arrives as a
    // selected event with a null object.
    EXPECT_EQ(heard, (std::vector<std::string>{"picked", "cancelled", "none"}));
    EXPECT_EQ(fork->CurrentControllerState(), ItemFlickController::ControllerState::Selecting);
    player.Wait(0.5f);
    for (const auto& each : fork->Itemslots()) EXPECT_EQ(each->IsItemVisible(), each->CurrentItem() != nullptr);
}

TEST_F(Flicking, AFixedListEndsTheRoundOnlyOnceEveryItemHasFlown) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    AwaitSlot(game);
    const auto list = game->Owner()->AddComponent<FixedItemSpawner>();
    // The pool, the reference data and the list are all set up before the fork is given the
    // spawner, and the fork is configured only after that, so its first batch comes from this
    // list.
    list->InitializePool();
    list->SetReferenceData(game->ReferenceGenerationResults(), game->Step());
    using Items = DecorationConfig::PetitDejeunerFlicking;
    list->SetConfig({.fixedItems = {Items::Strawberry(), Items::Croissant(), Items::Raspberry(), Items::Toast()}});
    bool spent = false;
    fork->SpawnerExhaustedEvent.Subscribe({game, [&] { spent = true; }});
    // The round's own items go back to their own spawner first.
    for (const auto& slot : fork->Itemslots()) slot->SetNewItem(nullptr);
    fork->SetSpawner(list);
    fork->ConfigureWithConfig(game->StoredStepConfigs().at(0).itemFlickControllerConfig);

    const auto itemsOnFork = [&] {
        return std::ranges::count_if(fork->Itemslots(),
                                     [](const auto& slot) { return slot->IsInteractable() && slot->IsItemVisible(); });
    };
    // Four items on a fork of three: the first flick leaves two on the fork and one in the list,
    // so three show again, then two, then one. That makes four flicks in all.
    for (const long expected : {3, 3, 2, 1}) {
        // What was not flicked comes back with the next batch.
        player.Await("a whole batch", [&] { return itemsOnFork() == expected; }, 5);
        player.Wait(0.5f);
        const auto slot = AwaitSlot(game);
        // Checked before each flick, the last included: showing the final item must not yet count
        // as exhausted.
        EXPECT_FALSE(spent);
        player.Press(On(slot));
        player.MoveTo(slot->FlickOriginScreenPosition() + Vector2(0, -0.5f * fork->ControlRange()), 0.1f);
        player.Release();
    }
    player.Await("the round's end", [&] { return spent; }, 5);
}

TEST_F(Flicking, ASpawnerThatGivesNothingEndsTheRound) {
    const auto game = StartFlicking();
    const auto fork = game->ItemFlickController();
    AwaitSlot(game);
    // Its weights used up, it says nothing: an empty batch is as good as a word.
    const auto weighed = game->Owner()->AddComponent<WeighedSpawner>();
    weighed->InitializePool();
    bool spent = false;
    fork->SpawnerExhaustedEvent.Subscribe({game, [&] { spent = true; }});
    fork->SetSpawner(weighed);
    fork->ConfigureWithConfig(game->StoredStepConfigs().at(0).itemFlickControllerConfig);
    player.Await("the round's end", [&] { return spent; }, 5);
    // Exhaustion is followed through to the game, which has to stop playing on its own.
    player.Await("the finish", [&] { return !game->IsPlaying(); }, 5);
}

TEST_F(Flicking, ACarefulPlayerDressesTheCakeAndItsJsonRebuildsIt) {
    const auto game = StartFlicking();
    // What sits on the cake, by guid, with each item's config and its position in the space of the
    // target it stuck to. Keying by guid counts an item once even if it is met under two targets.
    std::map<std::string, std::pair<Ref<DecorationConfig>, Vector3>> left;
    int flicked = 0;
    game->ItemFlickController()->FlickedObjectEvent.Subscribe({game, [&](Ref<DecorationObject>) { ++flicked; }});
    // Rebuilt from nothing after each frame of play, so an item that fell off drops out again.
    // Once the game stops playing the map is left alone and keeps the last state seen during play.
    player.afterFrame = {game, [&] {
                             if (!game->IsPlaying()) return;
                             left.clear();
                             for (const auto& group : game->ActiveAssemblyTargets()) {
                                 // A stack's decorations belong to its layers.
                                 for (const auto& target : GetChildAssemblyTargets(*group)) {
                                     const auto frame = target->TargetGameObject();
                                     for (const auto& placed : target->GetAttachedPlacementObjects()) {
                                         if (const auto item = placed.As<DecorationObject>())
                                             left[item->GetGuid()] = {
                                                 item->DecorationConfig(),
                                                 frame->InverseTransformPoint(item->Owner()->Position())};
                                     }
                                 }
                             }
                         }};
    steps.bots.Play(player, game);
    steps.Leave();
    EXPECT_GE(flicked, 6);
    // Whole-number form of more than two thirds: with 6 flicked, 5 must stick, since 5 * 3 = 15
    // beats 12 while 4 * 3 = 12 does not.
    EXPECT_GT(left.size() * 3, size_t(flicked) * 2) << "most stick where they were aimed";
    EXPECT_EQ(Stored().placementDatas.size(), left.size());

    // A second sequence from the same config, filled only through each step's JSON record, so
    // anything that the JSON does not carry would be absent from the rebuilt cake.
    MiniGameSequence copy(Session()->Config(), false);
    for (int i = 0; i < copy.StepCount(); ++i) {
        ASSERT_TRUE(copy.GetStep(i)
                        ->DataStorage()
                        ->ParseJsonRecord(*Session()->GetStep(i)->DataStorage()->ToJsonRecord())
                        .IsSuccess());
    }
    // The step count is one past the last index, so the copy stands after its final step, with all
    // of them behind it. The records must be parsed before this.
    copy.SetStep(copy.StepCount(), true);
    // Each comes back as a look under the layer it stuck to, where it was.
    int found = 0;
    for (const auto& target :
         copy.GenerationResults()->ReparentableTransform()->GetComponentsInChildren<IAssemblyTarget>(
             Inactive::Include)) {
        for (const auto& child : target->TargetGameObject()->Children()) {
            // The child's local position is compared with the position saved in the target's
            // space, so the copy may stand elsewhere in the world. A child counts at most once,
            // however many entries lie within 0.01 of it.
            found += std::ranges::any_of(
                left, [&](const auto& entry) { return Distance(child->LocalPosition(), entry.second.second) < 0.01f; });
        }
    }
    EXPECT_EQ(found, int(left.size()));
    copy.Cleanup();
}

TEST_F(Flicking, SloppyPlayMakesAnotherCakeAndIdlePlayNone) {
    player.style = PlayStyle::Sloppy;
    const auto game = StartFlicking();
    steps.bots.Play(player, game);
    steps.Leave();
    EXPECT_TRUE(game == nullptr || !game->IsPlaying());
    // The number is taken out before the second round starts, because Stored returns a reference
    // into the session and the idle round is read through the same call.
    const size_t sloppy = Stored().placementDatas.size();

    player.style = PlayStyle::Idle;
    const auto idle = StartFlicking();
    steps.bots.Play(player, idle);
    steps.Leave();
    // A round without a flick must store an empty list, with nothing carried over from the sloppy
    // one.
    EXPECT_TRUE(Stored().placementDatas.empty());
    EXPECT_LT(sloppy, 9u);
}

}
