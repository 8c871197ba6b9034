/*
 * Checks when asset bundles open and close as assets are asked for, unloaded, retained, cancelled
 * or missing. Tests reach the assets through references such as Jar, then compare the names of the
 * open bundles or the state of a request. Loading an asset also opens the bundles it needs, and a
 * bundle stays open while something still uses or retains it.
 */
#include "framework/assets/AssetBundleDatabase.h"
#include "tests/support/BundleTest.h"

namespace Corvane::Framework {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct AssetDatabase : BundleTest {
    static std::vector<std::string> OpenBundles() {
        std::vector<std::string> names;
        for (const auto& [name, request] : AssetBundleDatabase::Bundles().LoadedBundles()) {
            // The manifest is a bundle too, and is left out so that expectations name content
            // alone.
            if (name != "manifest") names.push_back(name);
        }
        return names;
    }

    bool Finish(const RequestBase& request) {
        // A failed request stops waiting as well, so the end of the wait alone doesn't mean
        // success.
        return RunUntil([&] { return !request.IsWaiting(); }) && request.IsResolved();
    }
};

TEST_F(AssetDatabase, ABundleClosesWithItsLastUserAndReopensOnDemand) {
    const auto jam = Jar("Jam"), sugar = Jar("Sugar");
    const Ref<TestJar> first = jam.Get();
    // Jam needs Sugar, whose bundle opened along with it. Asking for Sugar here also makes it used
    // in its own right, which keeps its bundle open when Jam goes.
    EXPECT_EQ(first->inner, sugar.Get());
    EXPECT_THAT(OpenBundles(), ElementsAre("jam", "sugar")) << "a reference loads nothing until it is asked";
    // Comparing references doesn't load Lid, so its bundle stays closed until later.Get() below.
    EXPECT_EQ(first->later, Jar("Lid"));

    jam.Unload();
    Frames();
    EXPECT_FALSE(first);
    EXPECT_THAT(OpenBundles(), ElementsAre("sugar"));
    sugar.Unload();
    EXPECT_THAT(OpenBundles(), IsEmpty());

    EXPECT_EQ(jam.Get()->later.Get()->AssetName(), "Lid");
    // Closes jam and sugar, which the calls above reopened, and leaves the bundle of lids alone.
    AssetBundleDatabase::Bundles().UnLoadBundlesWithTag("preserves");
    EXPECT_THAT(OpenBundles(), ElementsAre("pantry/lids"));
}

TEST_F(AssetDatabase, BundlesThatNeedEachOtherLoad) {
    const auto hen = Jar("Hen").LoadAsync();
    ASSERT_TRUE(Finish(hen));
    // Hen and Egg hold each other, so a load that waited for everything it needs to be complete
    // would never end.
    EXPECT_EQ(hen.Value()->inner->inner, hen.Value());
}

TEST_F(AssetDatabase, RetainedBundlesOutlastTheirUsers) {
    const Request<> all = AssetBundleDatabase::Bundles().LoadAllBundlesAsync();
    ASSERT_TRUE(Finish(all));
    EXPECT_EQ(all.Progress(), 1);
    Jar("Jam").Get();
    // Without the retaining load this would close jam, as Jam has no other user.
    Jar("Jam").Unload();
    EXPECT_EQ(OpenBundles().size(), 5u);
    AssetBundleDatabase::Bundles().ReleaseAllBundles();
    EXPECT_THAT(OpenBundles(), IsEmpty());
}

TEST_F(AssetDatabase, AFailedLoadReachesItsWaitersAndCanBeRetried) {
    // The failure comes at a different depth each time: the manifest, a bundle that jam needs, and
    // jam itself. All must end in the same error for whoever asked for Jam.
    for (const char* missing : {"manifest", "sugar", "jam"}) {
        SCOPED_TRACE(missing);
        SetBundleMissing(missing, true);
        const auto asset = Jar("Jam").LoadAsync();
        const auto scene = Cellar().LoadSceneAsync(LoadSceneMode::Additive);
        Frames(10);
        EXPECT_TRUE(asset.IsFailed());
        EXPECT_TRUE(scene.IsFailed());
        EXPECT_FALSE(Cellar().IsLoadedOrLoading());
        EXPECT_FALSE(Jar("Jam").Get());
        EXPECT_FALSE(AssetBundleDatabase::Bundles().Loader().IsLoaded(missing));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Could not load asset bundle jam")));

        // A failure isn't remembered: the same reference loads as soon as the bundle is back. The
        // unloads then let the next pass start from closed bundles.
        SetBundleMissing(missing, false);
        EXPECT_TRUE(Jar("Jam").Get());
        Jar("Jam").Unload();
        Cellar().Unload();
        Frames();
    }
}

TEST_F(AssetDatabase, AnUnloadDuringTheOpeningClosesOnArrivalUnlessCalledOff) {
    IAssetBundleLoader& loader = AssetBundleDatabase::Bundles().Loader();
    // Asks for the bundle and gives it up before a frame has run, so the unload arrives while the
    // bundle is still opening.
    const auto openAndCancel = [&](const char* name) {
        const BundleRequest request = loader.LoadAssetBundle(name, SyncMode::Async);
        EXPECT_TRUE(loader.UnloadAssetBundle(name));
        return request;
    };
    SetBundleMissing("hen", true);
    const auto closed = openAndCancel("sugar"), missing = openAndCancel("hen"), revived = openAndCancel("jam");
    openAndCancel("egg");
    // The close was already asked for, so a second unload has nothing to do and says so.
    EXPECT_FALSE(loader.UnloadAssetBundle("sugar"));
    // Asking again calls off the close and joins the opening under way, hence the same request.
    EXPECT_EQ(loader.LoadAssetBundle("jam", SyncMode::Async), revived);
    // A synchronous load can't wait for the opening that was given up. It gets the bundle at once,
    // and the earlier cancellation must not close it afterwards.
    const BundleRequest overtaking = loader.LoadAssetBundle("egg", SyncMode::Sync);
    Frames(5);

    // Being cancelled is not a failure: the request resolves, but with no bundle. The one error
    // below comes from hen, which was missing.
    EXPECT_TRUE(closed.IsResolved() && !closed.Value());
    EXPECT_TRUE(missing.IsFailed());
    EXPECT_TRUE(revived.Value());
    EXPECT_TRUE(overtaking.Value());
    EXPECT_THAT(OpenBundles(), ElementsAre("egg", "jam"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Could not open the bundle")));
}

TEST_F(AssetDatabase, AWrongNameFailsTheBakeAndAWrongGuidGivesNothing) {
    // A name is looked up while content is baked, so the slip is reported before anything loads. A
    // guid is not checked until Get, which reports it and returns nothing.
    AddContent("TestJar Honey: {later: Lyd}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("there is no TestJar named 'Lyd'. Did you mean 'Lid'?")));
    EXPECT_FALSE(AssetReference<TestJar>("f00d").Get());
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not find asset of type TestJar with guid: f00d"));
}

}
}
