/*
 * Boots the whole game under good and bad conditions and checks where it ends: in the main scene,
 * or on the splash screen with a download error. Settings and content files are changed before
 * Boot(), since the boot is what reads them. What happened on the way is then read from recorded
 * events, reported issues and logged errors.
 */
#include "app/config/EnvironmentService.h"
#include "app/scenes/DefaultScenes.h"
#include "app/scenes/SceneService.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Display.h"
#include "engine/platform/Files.h"
#include "engine/render/Texture.h"
#include "framework/assets/AssetBundleDatabase.h"
#include "game/boot/SplashScreen.h"
#include "tests/support/GameTest.h"
#include "tests/support/Reports.h"

namespace Corvane::Project {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Booting : GameTest {
    void UseAssetPacks() {
        ReplaceContentFile("AssetBundleConfig.json", R"({"locationType": "AndroidPlayAssetDelivery"})");
    }
};

TEST_F(Booting, ReachesTheMainSceneWithAPrivateProfile) {
    Boot();
    Frames();
    EXPECT_TRUE(DefaultScenes::MainScene().IsLoaded());
    EXPECT_EQ(Svc::User()->Owner()->Parent()->Name(), "Services");
    // The container of the early services must be gone once the boot is over.
    EXPECT_FALSE(Scenes::FindObject("EarlyServicesContainer"));
    EXPECT_EQ(Svc::Environment()->DeepLinkingGameUrl(), "https://cremio.example/play");
    EXPECT_THAT(RecordedEventNames(), IsEmpty());
    EXPECT_THAT(ReportedIssues(), IsEmpty());

    using std::filesystem::perms;
    // Only the owner may read the file, because it holds the secret that signs the player in.
    EXPECT_EQ(status(launch.ConfigFolder() / "Profile.json").permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(Booting, TheMenuMusicIsHeardWithoutClipping) {
    Boot();
    AudioOutput::Get().StartRecording();
    Seconds(8);
    const std::vector<Vector2> heard = AudioOutput::Get().TakeRecording();
    // An empty recording would make the division below one by zero.
    ASSERT_FALSE(heard.empty());
    float peak = 0;
    double energy = 0;
    for (const Vector2 frame : heard) {
        peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
        energy += double(frame.x) * frame.x + double(frame.y) * frame.y;
    }
    EXPECT_LT(peak, 0.9f);
    // The root mean square over both channels, hence twice the number of frames. A steady 0.1 on
    // both adds 0.02 per frame and gives the square root of 0.02 / 2, which is 0.1. The lower
    // bound tells music from near silence.
    EXPECT_GT(std::sqrt(energy / double(2 * heard.size())), 0.02);
}

TEST_F(Booting, BadSettingsDoNotKeepThePlayerOut) {
    // Server address, both content files and profile are broken at once, and the boot must still
    // end with a user who can make progress.
    launch.settings.server = "not an address";
    ReplaceContentFile("Environment.json", "{");
    ReplaceContentFile("AssetBundleConfig.json", "nonsense");
    ASSERT_TRUE(WriteFileSafely(launch.ConfigFolder() / "Profile.json", "{"));
    Boot();
    EXPECT_TRUE(CurrentUser()->AddBakingGoal("tower", "tall", 1));
    EXPECT_THAT(ReportedIssues(), Contains("Cloudhub Init Failure"));
    EXPECT_THAT(TakeErrors(), Contains("Environment config could not be parsed."));
    // The broken profile is set aside with its text intact before a new one is made.
    EXPECT_EQ(*ReadFile(launch.ConfigFolder() / "Profile.json.kept-1"), "{");
}

TEST_F(Booting, DownloadsAssetPacksBehindTheSplashScreen) {
    UseAssetPacks();
    Boot();
    EXPECT_EQ(Initializer::Instance()->PreloadProgress(), 1);
    // The two events show that the boot did wait for a download; an ordinary boot records neither.
    EXPECT_THAT(RecordedEventNames(), ElementsAre("startWaitingForDownloadingAssets", "downloadingAssetsFinished"));
}

TEST_F(Booting, AFailedDownloadEndsOnTheSplashScreen) {
    UseAssetPacks();
    // On a desktop the store is a folder, so a folder that does not exist makes the download fail.
    launch.settings.assetPackFolder = scratch.Path() / "nowhere";
    Boot(BootState::Failed);
    EXPECT_TRUE(SplashScreen::Instance()->IsShowingDownloadError());
    // The main scene must not even have begun to load.
    EXPECT_FALSE(DefaultScenes::MainScene().IsLoadedOrLoading());
    EXPECT_THAT(RecordedEventNames(), ElementsAre("startWaitingForDownloadingAssets", "downloadingAssetsFailed"));
    EXPECT_THAT(ReportedIssues(), Contains("Assets Preload Failure"));
    EXPECT_THAT(TakeErrors(), Contains("Loading all bundles failed."));
}

TEST_F(Booting, MissingBundlesEndOnTheSplashScreenToo) {
    // No asset packs are in use here, so the failure comes from opening the bundles and not from a
    // download.
    ReplaceContentFile("AssetBundles", "");
    Boot(BootState::Failed);
    EXPECT_TRUE(SplashScreen::Instance()->IsShowingDownloadError());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Could not open the bundle")));
}

TEST_F(Booting, PutsTheMenusSheetsOnTheGraphicsCardBehindTheSplashScreen) {
    launch.drawnAt = Vector2Int(270, 480);
    Boot();
    // No frame is run after Boot(), so the upload cannot have been left for later.
    for (const std::string_view sheet : {"Kit", "Icons", "Tavia", "Loading"})
        EXPECT_TRUE(Assets::Load<Texture>(sheet)->IsOnGraphicsCard()) << sheet;
}

TEST_F(Booting, CapsTheFrameRateByDevice) {
    // Level 30 is capped at 30 and level 31 at 60. The unreadable "3x" also gets 60.
    const std::pair<const char*, int> cases[] = {
        {"Android 11 / API-30 (R)", 30}, {"Android 12 / API-31", 60}, {"Android API-3x", 60}};
    for (const auto& [description, cap] : cases) {
        launch.settings.osDescription = description;
        Boot();
        EXPECT_EQ(Singleton<Display>().targetFrameRate, cap) << description;
    }
    // One error for all three boots, so the two readable descriptions log none.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to determine android API level")));
}

}
}
