/*
 * Checks that files, preferences and settings survive failures, restarts and bad content. Each
 * test works in a temporary folder that serves as the data folder, and a relaunch is imitated by
 * resetting the application's statics while the folder stays. Faults are injected into single file
 * operations, and background writes are checked for their order and for when they report. A log
 * listener counts complaints and keeps them off the console.
 */
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

namespace Corvane::Engine {
namespace {

struct Storage : testing::Test {
    Storage() { Relaunch(); }
    // Runs before the members are destroyed, so the folder still exists if the reset has something
    // to write.
    ~Storage() override { ResetAppStatics(); }

    void Relaunch() {
        // The reset comes first, as it would also forget a data folder that was set before it.
        ResetAppStatics();
        Folders::SetData(folder.Path());
    }

    TemporaryFolder folder;
    int complaints = 0;
    LogListener listener{[this](LogLevel, std::string_view) { ++complaints; }, LogListener::Console::Silence};
};

TEST_F(Storage, AFailedWriteLeavesAWholeFileAndNoLitter) {
    using enum FileOperation;
    const auto path = folder.Path() / "cake.txt";
    for (const FileOperation failing : {CreateFolder, Create, Write, Sync, Close, Rename, SyncFolder}) {
        // Written before the injector exists, and the injector ends with each round, so every
        // round starts from a whole old file.
        ASSERT_TRUE(WriteFileSafely(path, "the old cake"));
        const FileFaultInjector faults([&](FileOperation operation, const auto&) {
            return operation == failing ? std::errc::no_space_on_device : std::errc();
        });
        EXPECT_EQ(WriteFileSafely(path, "the new cake").error().code, std::errc::no_space_on_device);
        // The folder is synced after the rename, so a failure there is reported although the new
        // content is already in place.
        EXPECT_EQ(*ReadFile(path), failing == SyncFolder ? "the new cake" : "the old cake");
        // A single entry means that no temporary file was left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    }
}

TEST_F(Storage, WritesInTheBackgroundLandWholeAndInTheOrderAsked) {
    const auto path = folder.Path() / "cakes" / "cake.txt";
    // Each version has its own length, so a torn, mixed or outdated write would not compare equal.
    const auto cake = [](int layers) { return fmt::format("{} layers: {}", layers, std::string(layers * 1000, '#')); };
    for (int layers = 1; layers <= 30; ++layers) {
        (void)WriteFileSafelyInBackground(path, cake(layers));
        // Named otherwise, it is the same file.
        if (layers % 10 == 0)
            EXPECT_EQ(ReadFile(folder.Path() / "cakes/../cakes/cake.txt").value_or("missing"), cake(layers));
    }
    (void)WriteFileSafelyInBackground(path, "the last cake");
    ASSERT_TRUE(RemoveFile(path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the removal waits for the writes asked before it";

    (void)WriteFileSafelyInBackground(path, "a cake");
    // A direct write must also wait for the earlier one in the background, or the older content
    // could land last.
    ASSERT_TRUE(WriteFileSafely(path, "a later cake"));
    WaitForFileWrites();
    EXPECT_EQ(*ReadFile(path), "a later cake");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(Storage, AWriteInTheBackgroundReportsItsFailureOnTheMainThread) {
    Application application({.fixedFrameTime = 1.0f / 60});
    const auto path = folder.Path() / "cake.txt";
    ASSERT_TRUE(WriteFileSafely(path, "the old cake"));
    Task<FileResult<>> write;
    {
        // Lives only while the first write is asked for, so the second one must succeed after a
        // failure on the same file.
        const FileFaultInjector faults([](FileOperation operation, const auto&) {
            return operation == FileOperation::Sync ? std::errc::no_space_on_device : std::errc();
        });
        write = WriteFileSafelyInBackground(path, "the new cake");
    }
    const Task<FileResult<>> next = WriteFileSafelyInBackground(path, "the next cake");
    // On a fixed clock both end at the same set turn, however soon the disk has made them.
    WaitForFileWrites();
    // Runs one turn fewer than the set number, when neither task may have ended, although both
    // writes are already done; the next turn ends both.
    for (int turn = 1; turn < TurnsToWriteOnAFixedClock; ++turn) application.RunFrame();
    EXPECT_FALSE(write.IsCompleted() || next.IsCompleted());
    application.RunFrame();
    ASSERT_TRUE(write.IsCompleted() && next.IsCompleted());
    EXPECT_EQ(write.Result().error().code, std::errc::no_space_on_device);
    EXPECT_TRUE(next.Result());
    EXPECT_EQ(*ReadFile(path), "the next cake");
}

TEST_F(Storage, WhatIsWrittenAsTheApplicationEndsLandsBeforeItHasEnded) {
    const auto path = folder.Path() / "cake.txt";
    // 64 MiB, large enough that the write is probably still going when the application is
    // destroyed.
    const std::string big(64 << 20, '#');
    {
        const Application application;
        Folders::SetData(folder.Path());
        Preferences::SetInt("hats", 3);
        (void)WriteFileSafelyInBackground(path, big);
    }
    // Not read with `ReadFile`, which would wait for the write.
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(path, error), big.size());
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "Preferences.json", error), 0u);
}

TEST_F(Storage, PreferencesKeepTheirTypesAcrossLaunches) {
    Preferences::SetInt("hats", 3);
    Preferences::SetFloat("volume", 1);
    Preferences::SetString("name", "Tavia");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("hats"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 1);
    // The value 1 was stored as a float, so asking for an int gives the fallback even though the
    // number is whole.
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetString("name"), "Tavia");
    EXPECT_FALSE(Preferences::HasKey("gone"));
}

TEST_F(Storage, UnreadablePreferencesAreSetAside) {
    // The JSON breaks off inside a key, so it can't be parsed.
    ASSERT_TRUE(WriteFileSafely(folder.Path() / "Preferences.json", R"({"hats": 3, "vol)"));
    Preferences::SetInt("hats", 1);
    Preferences::Save();
    // Saving must not overwrite what could not be read; the old text is kept, unchanged, under
    // another name.
    EXPECT_EQ(*ReadFile(folder.Path() / "Preferences.json.kept-1"), R"({"hats": 3, "vol)");
}

TEST_F(Storage, AMistakenSettingSparesTheOthers) {
    const auto path = folder.Path() / "Settings.json";
    ASSERT_TRUE(
        WriteFileSafely(path, R"({"locale": "pt_BR.UTF-8", "platform": "Toaster", "sever": "", "version": "2.0"})"));
    DesktopSettings::Current().Load(path);
    // One complaint is for the unknown platform and one for the unknown key `sever`. The settings
    // around them still apply.
    EXPECT_EQ(complaints, 2);
    EXPECT_EQ(Platform::Kind(), PlatformKind::Desktop);
    EXPECT_EQ(Platform::Version(), "2.0");
    // The locale is split at the underscore, and the encoding after the dot is dropped.
    EXPECT_EQ(Platform::Locale().language + "/" + Platform::Locale().country, "pt/BR");
}

TEST_F(Storage, OnlyAPlainNameFindsAFileOfTheContent) {
    namespace fs = std::filesystem;
    const fs::path content = folder.Path() / "Cakes & 100% more" / "share";
    ASSERT_TRUE(WriteFileSafely(content / "Help.html", "help"));
    ASSERT_TRUE(WriteFileSafely(content / "AssetBundles" / "kitchen.assetbundle", "bundle"));
    // This file exists, so "../Outside.html" below is refused for its path and not because nothing
    // is there.
    ASSERT_TRUE(WriteFileSafely(folder.Path() / "Cakes & 100% more" / "Outside.html", "outside"));
    const Application application({.dataFolder = content});

    EXPECT_EQ(Folders::ContentFile("Help.html"), fs::absolute(content / "Help.html"));
    // Refused are empty and dotted names, folders, anything with a separator, absolute paths and
    // missing files, even where the path leads to a real file inside the content.
    for (const char* refused : {"", ".", "..", "../Outside.html", "./Help.html", "AssetBundles",
                                "AssetBundles/kitchen.assetbundle", "/etc/hostname", "Missing.html"}) {
        EXPECT_EQ(Folders::ContentFile(refused), fs::path()) << refused;
    }
    // The space, `&` and `%` are escaped as %20, %26 and %25, while the slashes stay.
    EXPECT_EQ(Platform::FileAddress(content / "Help.html"),
              "file://" + folder.Path().string() + "/Cakes%20%26%20100%25%20more/share/Help.html");
}

}
}
