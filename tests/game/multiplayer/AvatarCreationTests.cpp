/*
 * Plays the avatar decorating game in its own scene: the fixture boots the application without
 * menus, loads the scene and takes the game from the service locator. The tests then hand
 * StartGame the fixture's shared context and drive the game through that context, through direct
 * calls and through a simulated finger. Events of the context fill the picture list and the stop
 * counter, by which the tests prove that a game ends once. Waits stand between an action and the
 * check of its outcome, because the work runs over frames. The last test covers the display name
 * rules and boots nothing.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/boot/SplashScreen.h"
#include "game/hud/feedback/GamePrompt.h"
#include "game/hud/ingame/GameTimerVisualizer.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/minigames/decorating/avatar/AvatarCreationWindows.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/multiplayer/avatar/DisplayName.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "tests/support/Finger.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

class AvatarCreation : public GameTest, public Object {
public:
    AvatarCreation() {
        launch.withoutMenus = true;
        Boot();
        if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->Hide();
        LoadScene("MpAvatarCreation");
        Seconds(1);
        // The game is not started here, so that a test can still pause it, or spoil its pictures,
        // before StartGame.
        game = ServiceLocator::GetInstance<IAvatarCreationGame>().As<AvatarCreationGame>();
        // The chosen base decides which figure is dressed, and its display image is what a failed
        // picture is compared with, so it has to be set before a test starts the game.
        context->SetSelectedAvatarBase(
            Held<IAvatarBase>(std::make_shared<AvatarBase>(Assets::Load<AvatarBaseConfig>("Strawberry"))));
        // Each picture is kept instead of only the latest, so that a second one from the same game
        // shows up as a wrong count.
        context->AvatarCreated.Subscribe({this, [this](Ref<Texture> picture) { pictures.push_back(picture); }});
        context->TimerStopped.Subscribe({this, [this] { ++stops; }});
    }

    static Vector2 OnScreen(Vector3 world) {
        return Svc::Camera()->MainCamera()->GetCamera()->WorldToScreenPoint(world);
    }
    /// Where a finger picks it up.
    static Vector2 Handle(const Ref<DecorationObject>& item) {
        // The centre of the touch sphere in the world, which need not be the item's own position.
        return OnScreen(item->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
    }

    /// An item that lies on the page on show, in front if it can.
    Ref<AvatarItemSlot> FindSlot(bool locked) const {
        Ref<AvatarItemSlot> found;
        for (const auto& container : game->Spawner()->Containers()) {
            // Pages lie 3 units apart and the one on show is at x = 0. Its neighbours at -3 and 3
            // fall outside the half unit allowed here.
            if (std::abs(container->Owner()->Position().x) > 0.5f) continue;
            for (const auto& slot : container->SpawnPoints()) {
                if (!slot->Item() || slot->IsLocked() != locked) continue;
                // The smaller z is nearer the front. With no match on this page the result is an
                // empty reference.
                if (!found || slot->Owner()->Position().z < found->Owner()->Position().z) found = slot;
            }
        }
        return found;
    }

    std::shared_ptr<CreateAvatarContext> context = std::make_shared<CreateAvatarContext>();
    Ref<AvatarCreationGame> game;
    std::vector<Ref<Texture>> pictures;
    int stops = 0;
    /// A finger on the screen, which the things it carries are lifted above.
    Finger finger{application, 1};
};

TEST_F(AvatarCreation, LaysThePagesOfTheTraySideBySideAndFillsTheirDishes) {
    ASSERT_TRUE(game);
    game->StartGame(context);
    Frames(2);
    const auto& containers = game->Spawner()->Containers();
    ASSERT_EQ(containers.size(), 5u);
    EXPECT_EQ(context->ItemCount(), 5);
    std::set<std::string> items;
    for (size_t i = 0; i < containers.size(); ++i) {
        // The pages stand at x = 0, 3, 6, 9 and 12.
        EXPECT_NEAR(containers[i]->Owner()->Position().x, 3.0f * float(i), 1e-3f) << i;
        int free = 0;
        for (const auto& slot : containers[i]->SpawnPoints()) {
            if (!slot->Item()) continue;
            EXPECT_TRUE(slot->IsItemResting());
            items.insert(slot->ItemConfig()->Name());
            free += !slot->IsLocked();
        }
        EXPECT_GE(free, 3) << "a new player finds something to wear on every page";
    }
    // The set drops repeated names, so its size reaches the number of configs only if the trays
    // offer that many different items.
    EXPECT_EQ(items.size(), AvatarItemConfigs::Values()->Items().size());
    EXPECT_EQ(game->AvatarDecorationObject()->DecorationConfig()->Name(), "AvatarStrawberry");
    EXPECT_EQ(context->gameTimerContext->MaxDisplayTime(), 45);
}

TEST_F(AvatarCreation, AnItemNotYetEarnedStaysOnItsDishAndSaysHowToEarnIt) {
    game->StartGame(context);
    // The prizes of the ten cakes are earned in single player, which this new player has not played.
    int locked = 0;
    for (const auto& container : game->Spawner()->Containers()) {
        for (const auto& slot : container->SpawnPoints()) locked += slot->IsLocked();
    }
    EXPECT_EQ(locked, 10);
    // The locked items may all lie on pages out of view, where no finger reaches them. Pages are
    // turned until one is on show, with a second for each to come to rest. The search after the
    // loop also covers the last page turned to.
    for (int page = 0; page < 5 && !FindSlot(true); ++page) {
        context->DispatchSelectedIndexChanged(page);
        Seconds(1);
    }
    const Ref<AvatarItemSlot> slot = FindSlot(true);
    finger.Press(Handle(slot->Item()));
    finger.MoveTo(OnScreen(Vector3(0, 0.6f, -0.3f)), 10);
    finger.Release();
    Seconds(0.5f);
    EXPECT_TRUE(slot->IsItemResting());
    ASSERT_TRUE(game->CurrentlyShowingPrompt());
    EXPECT_EQ(game->CurrentlyShowingPrompt()->GetTerm(), "AvatarCreation.Prompt.ItemLocked");
}

TEST_F(AvatarCreation, AnItemDraggedOntoTheFigureRidesIntoThePictureAndTheRestIsPutAway) {
    game->StartGame(context);
    Frames(3);
    const Ref<AvatarItemSlot> slot = FindSlot(false);
    ASSERT_TRUE(slot);
    const Ref<DecorationObject> item = slot->Item();
    const Ref<SceneObject> figure = game->AvatarDecorationObject()->Owner();

    int grabbed = 0;
    item->DecorationGrabbedEvent.Subscribe({this, [&] { ++grabbed; }});
    finger.Press(Handle(item));
    finger.MoveTo(OnScreen(figure->Position() + Vector3(0, 0.45f, -0.3f)), 20);
    finger.Release();
    // The grab is checked first, and a further second passes before the item has to be fixed to
    // the figure.
    Seconds(0.3f);
    EXPECT_EQ(grabbed, 1);
    Seconds(1);
    EXPECT_TRUE(item->IsAttached);
    EXPECT_TRUE(item->Owner()->IsDescendantOf(figure));

    context->DispatchSlideToComplete();
    game->StopGame();
    // The second stop must change nothing: one picture and one stopped clock are expected below.
    game->StopGame();
    Seconds(2);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0]);
    EXPECT_EQ(stops, 1);
    // The worn item must be visible together with its parents. The items left behind must be
    // switched off themselves, so those are asked for their own flag, and empty dishes are passed
    // over.
    EXPECT_TRUE(item->Owner()->ActiveInHierarchy());
    for (const auto& container : game->Spawner()->Containers()) {
        for (const auto& other : container->SpawnPoints()) {
            if (other != slot && other->Item()) EXPECT_FALSE(other->Item()->Owner()->ActiveSelf());
        }
    }
}

TEST_F(AvatarCreation, AnItemLetGoOverTheTrayJumpsBackToItsDish) {
    game->StartGame(context);
    Frames(3);
    const Ref<AvatarItemSlot> slot = FindSlot(false);
    const Ref<DecorationObject> item = slot->Item();
    const Vector3 home = item->Owner()->Position();
    int grabbed = 0;
    item->DecorationGrabbedEvent.Subscribe({this, [&] { ++grabbed; }});
    // The move after this press aims the item and not the finger: the placement offset is
    // subtracted from the wanted screen point, because the item is carried that far from the
    // touch.
    finger.Press(Handle(item));
    // Carried above the finger, it comes down between two dishes.
    finger.MoveTo(OnScreen(home + Vector3(0.22f, 0.02f, 0)) - PlacementController::PlacementRayScreenOffset(), 10);
    finger.Release();
    Seconds(2);
    EXPECT_EQ(grabbed, 1);
    EXPECT_FALSE(item->IsAttached);
    EXPECT_TRUE(slot->IsItemResting());
    EXPECT_LT(Distance(item->Owner()->Position(), home), 0.02f) << slot->ItemConfig()->Name();
}

TEST_F(AvatarCreation, TheClockEndsItOnceAndPausingStopsTheClock) {
    // A pause and resume before the start must not leave the game paused.
    game->Pause();
    game->Resume();
    EXPECT_FALSE(game->IsPaused());
    game->StartGame(context);
    Seconds(10);
    game->Pause();
    const float left = game->Timer()->CurrentTime;
    Seconds(5);
    // Exact equality is meant: a paused clock does not advance by even one frame.
    EXPECT_EQ(game->Timer()->CurrentTime, left);
    game->Resume();
    // Ten seconds before the pause and forty after it make 50, past the limit of 45. The five
    // paused seconds do not count.
    Seconds(40);
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(pictures.size(), 1u);
    // Stopping by hand after the clock has run out must not deliver another picture.
    game->StopGame();
    Frames(3);
    EXPECT_EQ(pictures.size(), 1u);
}

/// Spoils every shot, as a device whose drawing fails would.
struct FailingShot : Object, ISnapshotPreprocessor {
    void Apply(const Ref<SceneObject>&, const ISnapshotSettings&) override { throw Error("No picture today"); }
    // Nothing to undo, since Apply throws before it changes anything.
    void Revert() override {}
};

TEST_F(AvatarCreation, AFailedPictureGivesTheUndecoratedFigureOnce) {
    FailingShot failing;
    Svc::Snapshot()->AddPreprocessor(&failing);
    game->StartGame(context);
    Frames(2);
    context->DispatchSlideToComplete();
    game->StopGame();
    game->StopGame();
    Seconds(2);
    // The service was given the address of a local, so it is taken out before the checks: a
    // failing ASSERT returns from the test at once and would leave the address behind.
    Svc::Snapshot()->RemovePreprocessor(&failing);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(stops, 1);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0]);
    EXPECT_EQ(context->CreatedAvatar(), pictures[0]);
    // The base screen's picture of the strawberry, pixel for pixel.
    const Image expected = context->SelectedAvatarBase()->DisplayImage()->ToImage();
    // Rules out an empty or one-pixel image, with which the comparison would prove little.
    ASSERT_GT(expected.Width(), 1);
    EXPECT_EQ(pictures[0]->ToImage(), expected);
}

TEST(DisplayName, IsCutToSixteenCodePointsAndNeedsSomethingBesidesBlanks) {
    EXPECT_EQ(CapDisplayName("Ann"), "Ann");
    // The cut counts characters and trims nothing: 11 letters, a blank, "the" and another blank
    // make 16, so the trailing blank stays.
    EXPECT_EQ(CapDisplayName("Bartholomew the Great"), "Bartholomew the ");
    // Eighteen characters of three UTF-8 bytes each are cut to sixteen, which is 48 bytes. A limit
    // counted in bytes would cut far earlier.
    EXPECT_EQ(CapDisplayName("ケーキケーキケーキケーキケーキケーキ"), "ケーキケーキケーキケーキケーキケ");
    EXPECT_FALSE(IsUsableDisplayName("   "));
    EXPECT_FALSE(IsUsableDisplayName(""));
    EXPECT_TRUE(IsUsableDisplayName(" Ann "));
}

}
