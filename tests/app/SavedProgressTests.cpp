/*
 * Follows a player's progress to the disk and back, and checks how two records are merged. The
 * fixture boots once to learn the path of the player's file; tests then write that file or save
 * through the user service, and boot again to see what is loaded. Injected faults make chosen file
 * operations fail, to show which record survives. Errors are taken after each provoked failure, so
 * that a later check sees only its own.
 */
#include "app/user/storage/LocalStorageUserDataPersistence.h"
#include "app/user/storage/UserDataMerger.h"
#include "engine/platform/Files.h"
#include "tests/support/GameTest.h"
#include "tests/support/Reports.h"

#include <mutex>
#include <thread>

namespace Corvane::Project {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

struct SavedProgress : GameTest {
    // The boot comes first because the path depends on the current user's profile id.
    SavedProgress() {
        Boot();
        file = LocalUserDataStorage::GetUserDataFilePath(CurrentUser()->GamerProfileId());
    }

    // The game is already running from the constructor, so the file is replaced under it and
    // loaded by a second boot. A failed write ends only this helper and not the calling test,
    // since ASSERT_TRUE returns from the function it stands in.
    void BootWithFile(std::string_view text) {
        ASSERT_TRUE(WriteFileSafely(file, text));
        Boot();
    }

    std::filesystem::path file;
};

TEST_F(SavedProgress, SurvivesARelaunchInTheAgreedForm) {
    // The second call for the same goal is refused and the count stays at 3, so the total after
    // the relaunch is 3 + 2 = 5.
    EXPECT_TRUE(CurrentUser()->AddBakingGoal("tower", "tall", 3));
    EXPECT_FALSE(CurrentUser()->AddBakingGoal("tower", "tall", 5));
    EXPECT_TRUE(CurrentUser()->AddBakingGoal("dome", "tall", 2));
    CurrentUser()->SetFlag("SeenOven");
    Svc::User()->Save();
    // The text is compared whole, so the order of the keys and the fields still at their defaults
    // are part of the form. Sequences come out sorted: "dome" precedes "tower" although it was
    // added later.
    EXPECT_EQ(
        *ReadFile(file),
        R"({"dataVersion":3,"profileName":"Undefined","lastSaveTime":"0001-01-01T00:00:00.0000000",)"
        R"("sequenceIdToCompletedBakingGoals":{"dome":[{"id":"tall","chefHatCount":2}],"tower":[{"id":"tall","chefHatCount":3}]},)"
        R"("flags":["SeenOven"],"earnedRewardIds":[],"languageCodeOverride":""})");

    Boot();
    EXPECT_EQ(CurrentUser()->ChefHatCount(), 5);
    EXPECT_TRUE(CurrentUser()->IsBakingGoalCompleted("dome", "tall"));
    EXPECT_TRUE(CurrentUser()->GetFlag("SeenOven"));
    // Separators become dashes and the last extension is replaced, so a profile id yields a single
    // file name and no path.
    EXPECT_EQ(LocalUserDataStorage::GetUserDataFileName("../a/b.c"), "..-a-b.json");
}

TEST_F(SavedProgress, OlderVersionsAndNullCollectionsLoad) {
    const std::string goals =
        R"("sequenceIdToCompletedBakingGoals":{"tower":[{"id":"tall","chefHatCount":3}],"dome":null})";
    // The first record lacks the other collections altogether, and the last has nulls in their
    // place and a key that isn't known. The null list for "dome" counts as no goals, which leaves
    // the 3 hats of "tower".
    for (const char* rest :
         {R"("dataVersion":1)", R"("dataVersion":2,"earnedRewardIds":["x"],"languageCodeOverride":"de")",
          R"("dataVersion":3,"flags":null,"earnedRewardIds":null,"unknown":1)"}) {
        SCOPED_TRACE(rest);
        BootWithFile(fmt::format("{{{},{}}}", goals, rest));
        EXPECT_EQ(CurrentUser()->ChefHatCount(), 3);
        EXPECT_EQ(CurrentUser()->LanguageCodeOverride(), "");
        EXPECT_FALSE(CurrentUser()->IsBakingGoalCompleted("dome", "tall"));
        // A save writes the current version, whichever version was loaded.
        Svc::User()->Save();
        EXPECT_THAT(*ReadFile(file), HasSubstr(R"("dataVersion":3)"));
    }
}

TEST_F(SavedProgress, AFileThatCannotBeLoadedIsKeptAndTheGameGoesOn) {
    // Among these are a text cut off midway, versions too new or too low, and values of the wrong
    // type. 4294967299 is 2^32 + 3, which would pass for version 3 if it were cut to 32 bits. The
    // run of open brackets would exhaust the stack of a parser that recurses without a limit.
    const std::string unusable[] = {R"({"dataVersion":3,"flags":["Seen)",
                                    "\x01\xFF cake",
                                    "",
                                    R"({"dataVersion":4,"flags":["New"]})",
                                    R"({"dataVersion":0})",
                                    R"({"dataVersion":"3"})",
                                    R"({"dataVersion":4294967299})",
                                    R"({"dataVersion":3,"flags":7})",
                                    std::string(100'000, '[')};
    int kept = 0;
    for (const std::string& text : unusable) {
        SCOPED_TRACE(text.substr(0, 40));
        BootWithFile(text);
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Error loading user data")));
        CurrentUser()->SetFlag("Afresh");
        Svc::User()->Save();
        // The second save must not set a file aside again. If it did, the fresh record would take
        // the next number, and the next turn of the loop would find it where its own text is
        // expected.
        Svc::User()->Save();
        EXPECT_EQ(ReadFile(fmt::format("{}.kept-{}", file.string(), ++kept)).value_or("missing"), text);
        EXPECT_THAT(*ReadFile(file), HasSubstr("Afresh"));
    }
}

TEST_F(SavedProgress, AnUnloadedFileThatCannotBeKeptIsNotOverwritten) {
    BootWithFile("garbage");
    // Drops the errors from loading the garbage, so that the last check sees only the one from the
    // save.
    TakeErrors();
    int renames = 0;
    const FileFaultInjector faults([&](FileOperation operation, const auto&) {
        // Only the first rename fails, the one that would set the unloaded file aside. Later ones
        // would succeed, so a save that carried on regardless would replace the garbage and be
        // noticed.
        return operation == FileOperation::Rename && ++renames == 1 ? std::errc::permission_denied : std::errc();
    });
    Svc::User()->Save();
    EXPECT_EQ(*ReadFile(file), "garbage");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error saving UserData")));
}

TEST_F(SavedProgress, WhicheverStepOfASaveFailsAWholeRecordRemainsAndTheFailureIsReported) {
    using enum FileOperation;
    for (const FileOperation failing : {CreateFolder, Create, Write, Sync, Close, Rename, SyncFolder}) {
        SCOPED_TRACE(int(failing));
        BootWithFile(R"({"dataVersion":3,"flags":["Old"]})");
        CurrentUser()->SetFlag("New");
        {
            const FileFaultInjector faults([&](FileOperation operation, const auto&) {
                return operation == failing ? std::errc::no_space_on_device : std::errc();
            });
            Svc::User()->Save();
        }
        Frames(TurnsToWriteOnAFixedClock + 1);
        // Exactly one error is expected, whichever step failed.
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No space left on device")));

        Boot();
        EXPECT_TRUE(CurrentUser()->GetFlag("Old"));
        // The folder is synced after the rename, when the new record already bears the file's
        // name, so it is loaded even though the save was reported as failed. A failure at an
        // earlier step leaves the old record in place.
        EXPECT_EQ(CurrentUser()->GetFlag("New"), failing == SyncFolder);
    }
}

TEST_F(SavedProgress, IsWrittenOffTheMainThreadAndLandsBeforeTheGameHasEnded) {
    std::mutex mutex;
    std::vector<std::thread::id> syncs;
    // Returns no error, so it only observes. It is called on the writing thread too, hence the
    // mutex; the mutex and the list are declared first so that they outlive it.
    const FileFaultInjector watch([&](FileOperation operation, const std::filesystem::path& path) {
        const std::scoped_lock lock(mutex);
        if (operation == FileOperation::Sync && path == file) syncs.push_back(std::this_thread::get_id());
        return std::errc();
    });
    CurrentUser()->SetFlag("First");
    Svc::User()->Save();
    CurrentUser()->SetFlag("Second");
    Svc::User()->Save();
    // Ended at once, before any frame has seen the saves end.
    Boot();
    EXPECT_TRUE(CurrentUser()->GetFlag("Second"));
    const std::scoped_lock lock(mutex);
    // Two syncs show that the saves were written one after the other and that neither was dropped
    // in favour of the later one.
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_NE(syncs[0], std::this_thread::get_id());
}

TEST_F(SavedProgress, AMergeUnitesProgressAndLetsTheNewerSideChoose) {
    UserData local, remote;
    local.sequenceIdToCompletedBakingGoals = {{"tower", {{"tall", 3}}}};
    local.flags = {"a"};
    local.languageCodeOverride = "de";
    remote.sequenceIdToCompletedBakingGoals = {{"tower", {{"tall", 9}}}, {"dome", {}}};
    remote.flags = {"b"};

    UserDataMergeResult merged = UserDataMerger().Merge(local, remote);
    EXPECT_EQ(merged.type, UserDataMergeResultType::NoLocalChanges);
    EXPECT_THAT(merged.userData->flags, ElementsAre("a", "b"));
    // Both sides hold the goal, with 3 and 9 hats. The first entry in the result has the local
    // count, so the merge doesn't simply put the higher one first.
    EXPECT_EQ(merged.userData->sequenceIdToCompletedBakingGoals["tower"].begin()->chefHatCount, 3);
    EXPECT_EQ(merged.userData->languageCodeOverride, "") << "a tie goes to the remote side";

    // Up to here both save times were equal. A later local time makes the local side the newer
    // one, which changes both the type of the result and the chosen language.
    local.lastSaveTime = DateTime(2030, 1, 1);
    remote.sequenceIdToCompletedBakingGoals["dome"].insert({"round", 1});
    merged = UserDataMerger().Merge(local, remote);
    EXPECT_EQ(merged.type, UserDataMergeResultType::LocalUpgrade);
    EXPECT_EQ(merged.userData->languageCodeOverride, "de");

    // Records of different data versions are not merged: 2 against 3 gives a failure, one logged
    // error and one reported issue.
    local.dataVersion = 2;
    EXPECT_EQ(UserDataMerger().Merge(local, remote).type, UserDataMergeResultType::Failed);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Found local: 2 and remote: 3")));
    EXPECT_THAT(ReportedIssues(), ElementsAre("User Data Merge Failure"));
}

}
}
