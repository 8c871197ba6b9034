/*
 * Drives a PadAssetBundleLoader, directly and through AssetBundleDatabase, while the tests change
 * reachability, mobile data consent and missing bundles under it. The fixture hands its loader to
 * the database and holds delivery to 32 bytes a frame, so that a load spans many frames and can be
 * watched or unloaded midway. Requests are run to their end by Finish, after which the errors and
 * reports that a test has provoked are compared with what it expects.
 */
#include "app/hosting/PadAssetBundleLoader.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/Files.h"
#include "framework/assets/AssetBundleDatabase.h"
#include "tests/support/BundleTest.h"
#include "tests/support/Reports.h"

namespace Corvane::Project {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct AssetPacks : BundleTest {
    // The loader's initializer runs before this body although it is declared further down, so the
    // database is given a finished object.
    AssetPacks() {
        AssetBundleDatabase::Initialize(loader);
        Services::AssetPackDelivery::Instance().bytesPerFrame = 32;
    }

    BundleRequest Load(const char* name) { return loader->LoadAssetBundle(name, SyncMode::Async); }
    // False means that the request failed; one that never settles is flagged by the expectation as
    // well.
    bool Finish(const RequestBase& request) {
        EXPECT_TRUE(RunUntil([&] { return !request.IsWaiting(); }));
        return request.IsResolved();
    }

    std::shared_ptr<PadAssetBundleLoader> loader = std::make_shared<PadAssetBundleLoader>();
};

TEST_F(AssetPacks, EverythingDownloadsWithRisingProgressAndIsThenAvailableOffline) {
    const Request<> all = AssetBundleDatabase::Bundles().LoadAllBundlesAsync();
    std::vector<float> progress;
    all.MonitorProgress({Unowned, [&](float value) { progress.push_back(value); }});
    ASSERT_TRUE(Finish(all));
    EXPECT_GT(progress.size(), 10u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(Jar("Jam").Get()->later.Get()->AssetName(), "Lid");

    DesktopSettings::Current().reachability = Reachability::NotReachable;
    // A new loader shares no state with the first, so without a network it can succeed only from
    // what was downloaded before.
    loader = std::make_shared<PadAssetBundleLoader>();
    EXPECT_TRUE(Finish(Load("pantry/lids")));
}

TEST_F(AssetPacks, ABundleGetsThreeAttemptsASecondApartAndThenAFreshStart) {
    SetBundleMissing("jam", true);
    EXPECT_FALSE(Finish(Load("jam")));
    // Three attempts have two pauses of one second between them, so the clock stands near 2 when
    // the request fails.
    EXPECT_NEAR(Time::UnscaledNow(), 2, 0.3);
    EXPECT_EQ(TakeErrors().size(), 2u) << "the last failure goes into the report alone";
    EXPECT_THAT(ReportedIssues(), ElementsAre("Assets Preload Failure"));

    SetBundleMissing("jam", false);
    EXPECT_TRUE(Finish(Load("jam")));
}

TEST_F(AssetPacks, APackThatFailedOfflineLoadsOnceTheNetworkIsBack) {
    DesktopSettings::Current().reachability = Reachability::NotReachable;
    EXPECT_FALSE(Finish(Load("pantry/lids")));
    // Unlike a missing bundle, a missing network logs all three attempts and reports no issue.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("ErrorCode: NetworkError")).Times(3));
    EXPECT_THAT(ReportedIssues(), IsEmpty());

    DesktopSettings::Current().reachability = Reachability::ViaLocalNetwork;
    EXPECT_TRUE(Finish(Load("pantry/lids")));
}

TEST_F(AssetPacks, UnloadingAQueuedBundleFailsItsRequestAndSparesLaterLoads) {
    const BundleRequest running = Load("jam"), queued = Load("sugar");
    EXPECT_EQ(Load("sugar"), queued);
    EXPECT_TRUE(loader->UnloadAssetBundle("sugar"));
    EXPECT_TRUE(queued.IsFailed());

    // A bundle in flight differs from a queued one: it no longer counts as loading once unloaded,
    // yet the next Load gets the same request back and the bundle ends up loaded.
    EXPECT_TRUE(loader->UnloadAssetBundle("jam"));
    EXPECT_FALSE(loader->IsLoadingOrLoaded("jam"));
    EXPECT_EQ(Load("jam"), running);
    EXPECT_TRUE(Finish(Load("sugar")));
    EXPECT_TRUE(loader->IsLoaded("jam"));
}

TEST_F(AssetPacks, AnUnloadDuringTheRetryPauseIsHonoured) {
    SetBundleMissing("jam", true);
    const BundleRequest request = Load("jam");
    // Half a second falls inside the one-second pause after the first attempt. The bundle is made
    // available again before the unload, so the request's failure comes from the unload and not
    // from the retry.
    Seconds(0.5f);
    SetBundleMissing("jam", false);
    EXPECT_TRUE(loader->UnloadAssetBundle("jam"));
    EXPECT_FALSE(Finish(request));
    EXPECT_FALSE(loader->IsLoadingOrLoaded("jam"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Unload called before fully loaded for bundle: jam")));
}

TEST_F(AssetPacks, OnMobileDataThePlayerIsAskedEveryThirtySecondsUntilTheyAgree) {
    DesktopSettings& settings = DesktopSettings::Current();
    settings.reachability = Reachability::ViaCarrierData;
    settings.allowCellularDownloads.reset();
    const BundleRequest request = Load("jam");
    Seconds(29);
    EXPECT_THAT(ReportedIssues(), ElementsAre("Assets Preload Cellular Data Usage Failure"));
    EXPECT_EQ(TakeErrors().size(), 1u);

    settings.allowCellularDownloads = false;
    // This brings the clock to 59, past the second question at about 30, which finds a refusal.
    // Consent then comes before the third at about 60, and the progress of 0 at 59.5 shows that it
    // takes effect at the next question, not at once.
    Seconds(30);
    settings.allowCellularDownloads = true;
    Seconds(0.5f);
    EXPECT_EQ(request.Progress(), 0);
    EXPECT_TRUE(Finish(request));
}

}
}
