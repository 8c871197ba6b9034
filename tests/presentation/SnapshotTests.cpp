/*
 * Boots the game without menus and photographs a cake through the snapshot service, then checks
 * both the picture and what the shot leaves behind. The fixture spawns the subject, remembers its
 * scene and registers an assistant, whose notes show how often and where the subject was posed.
 * Take starts a shot and runs frames until its task ends, and the tests read the picture or the
 * error from that task. The last test needs only the engine and covers the cache that holds
 * finished pictures.
 */
#include "engine/render/Graphics.h"
#include "game/minigames/core/cakes/GeneratedCake.h"
#include "game/minigames/core/cakes/deformation/DeformationCakeGenerator.h"
#include "presentation/snapshots/CakeSnapshotCache.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "presentation/snapshots/SnapshotService.h"
#include "tests/support/GameTest.h"

namespace Corvane::Project {
namespace {

/// Notes where the subject stands during the shot, and can spoil it.
struct Assistant : Object, ISnapshotPreprocessor {
    void Apply(const Ref<SceneObject>& subject, const ISnapshotSettings& settings) override {
        // The parent is read without a check, so the subject must already stand under an object in
        // the studio when a preprocessor is applied.
        notes.push_back(subject->Parent()->Name());
        // Taking the camera away here makes the shot fail after the subject has been moved, which
        // is when putting things back matters.
        if (dropsCamera) settings.CameraId()->DeregisterCamera(nullptr);
    }
    void Revert() override { notes.push_back("reverted"); }

    std::vector<std::string> notes;
    bool dropsCamera = false;
};

struct SnapshotTest : GameTest {
    explicit SnapshotTest(std::optional<Vector2Int> drawnAt = std::nullopt) {
        // The launch options must be set before Boot, which starts the game with them.
        launch.withoutMenus = true;
        launch.drawnAt = drawnAt;
        Boot();
        cake = Spawn("{position: [1, 2, 3], MeshRenderer: PartyCake}");
        home = cake->GetScene();
        Svc::Snapshot()->AddPreprocessor(&assistant);
    }

    ISnapshotService::Picture Take(const Ref<SnapshotConfiguration>& configuration) {
        // The task is returned even when the shot failed; the error is thrown when a test calls
        // Result.
        const auto picture = Svc::Snapshot()->SnapshotGameObjectAsync(cake, configuration);
        EXPECT_TRUE(RunUntil([&] { return picture.IsCompleted(); }));
        return picture;
    }
    // Fits a test that took one shot of a single band: the notes must hold exactly one pose under
    // Location, followed by one Revert.
    void ExpectCakeAtHome() {
        ASSERT_TRUE(cake);
        EXPECT_EQ(cake->GetScene(), home);
        EXPECT_FALSE(cake->Parent());
        EXPECT_EQ(cake->Position(), Vector3(1, 2, 3));
        EXPECT_THAT(assistant.notes, testing::ElementsAre("Location", "reverted"));
    }

    Ref<SceneObject> cake;
    Ref<Scene> home;
    Assistant assistant;
};

TEST_F(SnapshotTest, PhotographsTheSubjectInAStudioThatItThenUnloads) {
    const Ref<Texture> picture = Take(SnapshotConfiguration::AvatarCreation()).Result();
    EXPECT_EQ(picture->Size(), Vector2Int(256));
    // The middle of the picture shows the cake and is opaque, while a pixel near the corner is
    // transparent, so no backdrop is drawn into an avatar.
    EXPECT_EQ(picture->GetPixel(128, 100).a, 1);
    EXPECT_EQ(picture->GetPixel(1, 254).a, 0);
    EXPECT_FALSE(SnapshotConfiguration::AvatarCreation()->Scene().IsLoadedOrLoading());
    EXPECT_FALSE(SnapshotCameraId::AvatarCreation()->Camera());
    ExpectCakeAtHome();
}

TEST_F(SnapshotTest, AFailedShotRejectsAndPutsEverythingBack) {
    assistant.dropsCamera = true;
    EXPECT_THROW(Take(SnapshotConfiguration::Voting()).Result(), InvalidOperationError);
    EXPECT_FALSE(SnapshotConfiguration::Voting()->Scene().IsLoadedOrLoading());
    ExpectCakeAtHome();
}

TEST_F(SnapshotTest, AnOpenStudioStaysOpenAndItsCameraServesAnySize) {
    const auto voting = SnapshotConfiguration::Voting();
    // A studio that was open before the shot stays open after it, in contrast to the first test,
    // where the shot loaded the studio itself.
    voting->Scene().LoadScene(LoadSceneMode::Additive);
    // An inactive subject can still be photographed, and has to be inactive again afterwards.
    cake->SetActive(false);
    EXPECT_EQ(Take(voting).Result()->Width(), 512);
    EXPECT_TRUE(voting->Scene().IsLoaded());
    EXPECT_FALSE(cake->ActiveSelf());

    const auto& camera = SnapshotCameraId::Voting()->Camera();
    const auto target = MakeAsset<RenderTexture>(Vector2Int(20, 30));
    // With no size given the picture is 256 pixels square. With a target given, its 20 by 30
    // pixels win over the requested SquareTiny.
    EXPECT_EQ(Svc::Snapshot()->Snapshot(camera, nullptr).Result()->Size(), Vector2Int(256));
    EXPECT_EQ(Svc::Snapshot()->Snapshot(camera, SnapshotSize::SquareTiny(), target).Result()->Size(), target->Size());
    EXPECT_FALSE(camera->TargetTexture());
}

TEST_F(SnapshotTest, ALargePictureIsDrawnOverFramesWithTheSubjectAtHomeBetweenThem) {
    const auto configuration = SnapshotConfiguration::SpShareCakeResultSnapshot();
    // Opening the studio first keeps the time it takes to load out of the frame count below.
    configuration->Scene().LoadScene(LoadSceneMode::Additive);
    Frames();
    const auto picture = Svc::Snapshot()->SnapshotGameObjectAsync(cake, configuration);
    int frames = 0;
    // The limit of 100 ends the loop if the picture never completes, so that the test fails
    // instead of hanging.
    for (; !picture.IsCompleted() && frames < 100; ++frames) {
        EXPECT_FALSE(cake->Parent()) << "the subject was left in the studio at frame " << frames;
        Frames();
    }
    // With 3 bands, for example, the loop runs 4 times and the assistant holds 6 notes, one Apply
    // and one Revert for each band.
    const int bands = SnapshotService::FramesToDraw({1080, 1350});
    EXPECT_GT(bands, 2);
    EXPECT_EQ(frames, bands + 1) << "a frame to make the picture's buffers, a band a frame, and the picture read back "
                                    "in the frame after the last";
    EXPECT_EQ(picture.Result()->Size(), Vector2Int(1080, 1350));
    EXPECT_EQ(assistant.notes.size(), size_t(bands * 2)) << "each band poses the subject once";
    EXPECT_EQ(SnapshotService::FramesToDraw({512, 512}), 1);
}

TEST_F(SnapshotTest, APictureWhoseSubjectGoesBeforeItIsFinishedIsCancelledQuietly) {
    const auto configuration = SnapshotConfiguration::SpShareCakeResultSnapshot();
    configuration->Scene().LoadScene(LoadSceneMode::Additive);
    Frames();
    // FramesToDraw is above 2 for this size, so the picture needs at least 3 + 1 = 4 frames. After
    // 1 frame and after 3 the task is therefore still open when the subject is destroyed.
    for (const int framesFirst : {1, 3}) {
        SCOPED_TRACE(framesFirst);
        cake = Spawn("{MeshRenderer: PartyCake}");
        const auto picture = Svc::Snapshot()->SnapshotGameObjectAsync(cake, configuration);
        Frames(framesFirst);
        ASSERT_FALSE(picture.IsCompleted());
        Destroy(cake);
        EXPECT_TRUE(RunUntil([&] { return picture.IsCompleted(); }));
        EXPECT_EQ(picture.Status(), TaskStatus::Cancelled) << "and so not reported as a failure that nobody saw";
    }
}

/// Draws every frame, as the game does, so that what a picture's drawing kept can be seen to go.
struct DrawnSnapshotTest : SnapshotTest {
    // The size has to go through the base constructor, because the game boots there.
    DrawnSnapshotTest() : SnapshotTest(Vector2Int(60, 90)) {}
};

TEST_F(DrawnSnapshotTest, ALargePictureKeepsNoBuffersOnceItIsReadBack) {
    const auto configuration = SnapshotConfiguration::SpShareCakeResultSnapshot();
    configuration->Scene().LoadScene(LoadSceneMode::Additive);
    Frames(2);
    // Counted with the studio already open, so that its own textures are in both numbers and a
    // difference is what the picture left.
    const size_t kept = Graphics::TexturesKept();
    const Ref<Texture> picture = Take(configuration).Result();
    Frames();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), Vector2Int(1080, 1350));
    // The studio and its camera stay for the next picture, but not what the camera drew this one in, nor its target.
    EXPECT_TRUE(configuration->Scene().IsLoaded());
    EXPECT_EQ(Graphics::TexturesKept(), kept);
    // The middle pixel, at half of 1080 and half of 1350, shows that the picture kept its content
    // after the buffers went.
    EXPECT_GT(picture->GetPixel(540, 675).a, 0.99f);
}

TEST_F(SnapshotTest, ATemplatesCopyIsGoneAfterItsShot) {
    // Inactive roots are counted too, so a copy that was merely hidden would still show.
    const size_t roots = Scenes::Roots(Inactive::Include).size();
    const auto picture = Svc::Snapshot()->SnapshotPrefabAsync(cake, SnapshotConfiguration::AvatarCreation());
    ASSERT_TRUE(RunUntil([&] { return picture.IsSuccess(); }));
    Frames();
    EXPECT_EQ(Scenes::Roots(Inactive::Include).size(), roots);
}

/// Stacks straight layers.
struct Straight : Object, ICakeGeneratorConfig {
    bool ShouldAlignLayers() const override { return false; }
    float CakeLayerOffset() const override { return 0.01f; }
};

TEST_F(SnapshotTest, AGeneratedCakeIsPhotographedForSharing) {
    Destroy(cake);
    // The generator is given a pointer to the config, so the config is declared first and outlives
    // it.
    Straight config;
    DeformationCakeGenerator generator(&config);
    const AssetReferenceGameObject round(Assets::FindByPath("cakes/RoundLayer.template")->guid);
    generator.AddLayer({.layerPrefab = round, .widthScale = 1.2f});
    generator.AddLayer({.layerPrefab = round, .widthScale = 0.9f, .twist = 40, .bulge = 0.04f, .noise = 1, .seed = 3});
    // Take photographs whatever cake refers to, so the generated cake takes the place of the
    // fixture's own.
    cake = generator.FinishCakeGeneration()->Owner();
    home = cake->GetScene();
    const Ref<Texture> picture = Take(SnapshotConfiguration::SpShareCakeResultSnapshot()).Result();
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->GetScene(), home);

    // An empty subject gives a picture of the studio alone, against which the first picture is
    // compared.
    cake = Spawn("{}");
    const Ref<Texture> studio = Take(SnapshotConfiguration::SpShareCakeResultSnapshot()).Result();
    ASSERT_EQ(picture->Size(), Vector2Int(1080, 1350));
    int changed = 0, changedAtTheEdge = 0;
    // Taking every second pixel both ways makes 540 * 675 = 364500 samples. The cake has to change
    // more than an eighth of them, 45562, and fewer than half, 182250.
    for (int y = 0; y < 1350; y += 2) {
        for (int x = 0; x < 1080; x += 2) {
            const Color a = picture->GetPixel(x, y), b = studio->GetPixel(x, y);
            const bool isChanged = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
            changed += isChanged;
            // The edge is a border 20 pixels wide; a change there would mean that the cake reaches
            // it.
            changedAtTheEdge += isChanged && (x < 20 || x >= 1060 || y < 20 || y >= 1330);
        }
    }
    // The cake stands whole in the middle of the picture, with the studio round it.
    EXPECT_GT(changed, 540 * 675 / 8);
    EXPECT_LT(changed, 540 * 675 / 2);
    EXPECT_EQ(changedAtTheEdge, 0);
}

using CakeSnapshotCacheTest = EngineTest;

TEST_F(CakeSnapshotCacheTest, ClearingDestroysThePlayersPicturesButNotTheSharedOne) {
    // A null player works as a key here, and a second Add under the same key throws rather than
    // replacing the picture.
    const Ref<IPlayer> player;
    Ref<Texture> picture = MakeAsset<Texture>(Vector2Int(2)), found;
    CakeSnapshotCache::Add(player, picture);
    CakeSnapshotCache::SetShareCakeResultSnapshot(MakeAsset<Texture>(Vector2Int(2)));
    EXPECT_THROW(CakeSnapshotCache::Add(player, picture), ArgumentError);
    EXPECT_TRUE(CakeSnapshotCache::TryGetValue(player, found));
    EXPECT_EQ(found, picture);

    CakeSnapshotCache::Clear();
    Frames();
    // The handle turns false once the texture is destroyed, although the test still holds it.
    EXPECT_FALSE(picture);
    EXPECT_FALSE(CakeSnapshotCache::TryGetValue(player, found));
    EXPECT_TRUE(CakeSnapshotCache::ShareCakeResultSnapshot());
}

}
}
