/*
 * Checks which handlers a dispatch reaches and how long a handle lives, what a saved session gives
 * back, how an avatar survives its encoding, what the errors say, and how two events are read and
 * written through their entries. The tests on SavedSession and NetworkRecords boot the game
 * without its menus first, the others build what they need themselves. Those of a saved session
 * write a preference and then ask the tracker, so what one step stores decides what the next one
 * finds.
 */
#include "engine/core/data/Base64.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "framework/core/json/JsonText.h"
#include "game/Svc.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/multiplayer/session/MultiplayerStateTracker.h"
#include "net/OfflineNetworkSystem.h"
#include "net/skein/Avatar.h"
#include "net/skein/SkeinNetworkSystem.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {

// The list of handlers is fixed when a dispatch starts, and a handler of a base class doesn't hear
// a derived one.
TEST(Subscriptions, ADispatchReachesThoseOfItsExactClassThatThereWereAtItsStart) {
    struct Ping {};
    struct LoudPing : Ping {};
    SubscriptionActionWrapperStorage storage;
    std::string calls;
    Subscription second, third;
    const Subscription first =
        storage.Subscribe<Ping>({Unowned, [&] {
                                     calls += 'a';
                                     // On the second Ping the handle is already empty, and without
                                     // this return the handler would subscribe c anew.
                                     if (!second) return;
                                     second.Reset();
                                     third = storage.Subscribe<Ping>({Unowned, [&] { calls += 'c'; }});
                                 }});
    second = storage.Subscribe<Ping>({Unowned, [&] { calls += 'b'; }});
    storage.Dispatch(NetworkMessage::Of(LoudPing()));
    storage.Dispatch(NetworkMessage::Of(Ping()));
    storage.Dispatch(NetworkMessage::Of(Ping()));
    // First Ping: a ends b's subscription and adds c, yet b still hears this one and c doesn't.
    // Second Ping: a, then c.
    EXPECT_EQ(calls, "abac");
}

TEST(Subscriptions, AHandleEndsItsHandlerAndOutlivesItsStorage) {
    struct Ping {};
    int heard = 0;
    Subscription kept;
    {
        SubscriptionActionWrapperStorage storage;
        Subscription handle = storage.Subscribe<Ping>({Unowned, [&] { ++heard; }});
        storage.Dispatch(NetworkMessage::Of(Ping()));
        // Moving hands the subscription over without ending it, so the next dispatch still counts.
        kept = std::move(handle);
        storage.Dispatch(NetworkMessage::Of(Ping()));
        {
            const Subscription brief = storage.Subscribe<Ping>({Unowned, [&] { heard += 10; }});
        }
        storage.Dispatch(NetworkMessage::Of(Ping()));
        // One heard through handle, one through kept after the move, one after brief is gone. Had
        // brief still listened, this would be 13.
        EXPECT_EQ(heard, 3);
        kept.Reset();
        storage.Dispatch(NetworkMessage::Of(Ping()));
        EXPECT_EQ(heard, 3);
        kept = storage.Subscribe<Ping>({Unowned, [&] { ++heard; }});
    }
    // The storage is already destroyed here, so the handle must be able to end without it.
    kept.Reset();
}

class SavedSession : public GameTest {
public:
    SavedSession() {
        launch.withoutMenus = true;
        Boot();
    }
};

TEST_F(SavedSession, IsUnfinishedForHalfAnHour) {
    const auto tracker = Svc::MultiplayerSessionTracker();
    const int64_t limit = (DateTime::UtcNow() - TimeSpan::FromMinutes(30)).Ticks();
    const auto isUnfinishedWith = [&](const std::string& stamp) {
        Preferences::SetString("Cremio.Session.StartStamp", stamp);
        return tracker->HasUnfinishedSession();
    };
    // A stamp within the limit isn't enough: no session code has been saved yet.
    EXPECT_FALSE(isUnfinishedWith(std::to_string(limit)));
    Preferences::SetString("Cremio.Session.Code", "EABC");
    EXPECT_TRUE(isUnfinishedWith(std::to_string(limit)));
    // The limit itself still counts as unfinished, one tick earlier doesn't.
    EXPECT_FALSE(isUnfinishedWith(std::to_string(limit - 1)));
    // A stamp that isn't a number doesn't finish a session that has a code.
    EXPECT_TRUE(isUnfinishedWith("yesterday"));
    tracker->EndSession();
    EXPECT_FALSE(tracker->HasUnfinishedSession());
}

TEST_F(SavedSession, ABadAvatarIsNoPicture) {
    const auto avatarOf = [](const std::string& text) {
        Preferences::SetString("Cremio.Session.PlayerAvatar", text);
        return Svc::MultiplayerSessionTracker()->PreviousPlayerAvatar();
    };
    const std::string png = ToBase64(Image(8, 4).EncodePng());
    EXPECT_EQ(avatarOf(png)->Size(), Vector2Int(8, 4));
    // The 40 characters of Base64 hold 30 bytes, fewer than the 33 of a PNG's signature and
    // header. The last picture is whole, and is refused for its size.
    for (const std::string& bad :
         {std::string(), std::string("?!"), png.substr(0, 40), ToBase64(Image(2000, 1).EncodePng())})
        EXPECT_FALSE(avatarOf(bad));
}

TEST(AvatarPicture, TravelsOnTheBackdropAndComesBackClearAroundItsSubjectOnly) {
    // A red disc with a cream spot in its middle, on nothing, as the studio takes it. The JPEG's ringing reaches a few
    // pixels beyond the disc, and is the backdrop too.
    Engine::Image taken(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The middle of 64 pixels lies between 31 and 32, hence 31.5. The rim between 24 and
            // 25 is half transparent, as a soft edge is.
            const float from = Length(Vector2(float(x) - 31.5f, float(y) - 31.5f));
            if (from < 6)
                taken.At(x, y) = AvatarBackdrop;
            else if (from < 24)
                taken.At(x, y) = {220, 40, 50, 255};
            else if (from < 25)
                taken.At(x, y) = {220, 40, 50, 128};
        }
    }
    const std::optional<Engine::Image> read = DecodeAvatar(EncodeAvatar(taken));
    ASSERT_TRUE(read);
    // The last point is 29.5 from the middle, only 4.5 beyond the rim, where the corners are over
    // 44 away.
    for (const auto [x, y] : {std::pair(0, 0), std::pair(63, 0), std::pair(0, 63), std::pair(63, 63), std::pair(32, 2)})
        EXPECT_EQ(read->At(x, y).a, 0) << x << "," << y;
    const Color32 disc = read->At(31, 46), spot = read->At(31, 31);
    EXPECT_EQ(disc.a, 255);
    // JPEG doesn't keep colours exactly, so the checks leave room around the 220 and 40 that were
    // drawn.
    EXPECT_GT(disc.r, 180);
    EXPECT_LT(disc.g, 90);
    // Cream that the backdrop doesn't reach is the subject's own.
    EXPECT_EQ(spot.a, 255);
    EXPECT_GT(std::min({spot.r, spot.g, spot.b}), 200);

    // A picture that already has its transparency is left as it came.
    Engine::Image clear(4, 4, AvatarBackdrop);
    // The other fifteen pixels have the backdrop's colour and would turn clear if this one didn't
    // mark the picture as having its own transparency.
    clear.At(1, 1) = {10, 20, 30, 100};
    EXPECT_EQ(DecodeAvatar(clear.EncodePng()), clear);
}

TEST_F(SavedSession, ASavedNameComesBackNoLongerThanANameMayBe) {
    Preferences::SetString("Cremio.Session.PlayerDisplayName", "Bartholomew the Great");
    // Cut to 16 characters, which leaves the space after "the" at the end.
    EXPECT_EQ(Svc::MultiplayerSessionTracker()->PreviousPlayerDisplayName(), "Bartholomew the ");
}

TEST_F(SavedSession, AMultiplayerServiceIsFoundWhileItExistsAndARefusedSecondLeavesTheFirst) {
    const Ref<IMultiplayerStateTracker> first = Svc::MultiplayerStateTracker();
    ASSERT_TRUE(first);
    const auto second = SceneObject::Create("Second")->AddComponent<MultiplayerStateTracker>();
    Frames();
    EXPECT_EQ(Svc::MultiplayerStateTracker(), first);
    Destroy(second);
    Frames();
    EXPECT_EQ(Svc::MultiplayerStateTracker(), first) << "the refused one removed only its own registration";
    // With the second gone, this finds the first, whose end must take its registration with it.
    Destroy(Scenes::FindComponent<MultiplayerStateTracker>());
    Frames();
    EXPECT_FALSE(Svc::MultiplayerStateTracker());
}

}

namespace Corvane::Project {

TEST(NetworkErrors, SayWhatWentWrongInTheirOwnWords) {
    using Engine::Rooms::CloseCause;
    // The errors are held by value as plain ResultError, which cuts off their derived part, so the
    // message has to be kept in the base.
    const std::pair<ResultError, std::string> cases[] = {
        {NotConnectedError(), "Not connected to the Ferrylink Network"},
        {NotInLobbyError(), "Not connected to a lobby"},
        {DisconnectedError(CloseCause::TimedOut), "Disconnected from Ferrylink because 'TimedOut'"},
        {UnableToStartProcessError(), "Unable to start specific Ferrylink process"},
        {AlreadyDisconnectedError(), "Already disconnected from room/network when entering state"},
        {TimeoutError("The host did not answer"), "The host did not answer"},
        {UnknownNetworkVersionError(), "The room has no network version"},
        {NetworkVersionMismatchError(3, 4), "The room is of network version 3, this game of 4"},
    };
    for (const auto& [error, message] : cases) EXPECT_EQ(error.Message(), message);
}

struct NetworkRecords : GameTest {
    NetworkRecords() {
        launch.withoutMenus = true;
        Boot();
    }
};

TEST_F(NetworkRecords, ALeftPlayerAndAStepsDataAreUnderstoodUnderTheirOwnNames) {
    const auto* left = NetworkEventTypes::Find("Corvane.Project.Networking.NotifyLeftGameEvent, Corvane.Cremio, "
                                               "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    ASSERT_TRUE(left);
    const auto readLeft = left->read(R"({"player":"c7ae"})");
    ASSERT_TRUE(readLeft);
    // The pointer carries no type of its own; the cast fits because the entry was found by this
    // event's name.
    EXPECT_EQ(static_cast<const NotifyLeftGameEvent*>(readLeft.get())->player, "c7ae");

    const auto* sync = NetworkEventTypes::Find(typeid(SyncStepDataEvent));
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->wireName.substr(0, sync->wireName.find(',')), "Corvane.Project.Networking.SyncStepDataEvent");
    // Spacing and the order of keys matter here, as the last check compares the written text
    // exactly, while stepData is compared as parsed JSON.
    const std::string json = R"({"stepIndex":2,"stepData":{"layers":[1,2]}})";
    const auto readSync = sync->read(json);
    ASSERT_TRUE(readSync);
    const auto& event = *static_cast<const SyncStepDataEvent*>(readSync.get());
    EXPECT_EQ(event.stepIndex, 2);
    EXPECT_EQ(event.stepData.json, Framework::ParseJson(R"({"layers":[1,2]})"));
    EXPECT_EQ(sync->write(&event), json);
}

}
