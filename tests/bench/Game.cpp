#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/reflection/EnumInfo.h"
#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "game/Svc.h"
#include "game/minigames/core/session/GameController.h"
#include "game/ui/windows/WindowService.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "presentation/snapshots/SnapshotService.h"
#include "tests/bench/Bench.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/Road.h"
#include "tests/playtest/StepRunner.h"

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <numeric>

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Allocated and not yet freed. What the process holds besides can only grow, as the game keeps freed memory for reuse.
double MegabytesInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

/// The game played by the careful bot, with the time of each frame noted under what was on the screen: the menus or the
/// mini-game being played.
class Bakery : public Object {
public:
    ~Bakery() override {
        if (!Breakdowns()) return;
        const std::vector<double> noted = frames.All();
        fmt::print(stderr, "{} frames in the places measured took {:.0f} s, and those between them {:.0f} s\n",
                   noted.size(), std::accumulate(noted.begin(), noted.end(), 0.0) / 1000, between / 1000);
    }

    explicit Bakery(bool drawn, Vector2Int size = {540, 960}) : test(Arguments(0, nullptr)) {
        if (drawn) {
            Singleton<Display>().Open(DisplayMode::Offscreen, {}, size);
            Graphics::DrawEveryFrame();
        }
        const Action<> road = player.afterFrame;
        player.afterFrame = {this, [this, road] {
                                 Note();
                                 road();
                             }};
    }

    /// Without the menus, for steps played by themselves.
    void Boot(bool withoutMenus = false) {
        launched = Clock::now();
        test.Boot({.home = home.Path(), .withoutMenus = withoutMenus});
    }
    /// From the menus, or from the end of another cake.
    void Bake(const std::string& cake) {
        if (Road::State() == GameStates::SpPostSession) road.ReturnToMainMenu();
        BakeFromHere(cake);
    }
    /// From the post-session of a cake, with its Replay button.
    void BakeAgain(const std::string& cake) {
        road.Click(WindowID::SpPostSession(), "replayButton");
        player.Await("the replay", [] { return Road::State() != GameStates::SpPostSession; });
        BakeFromHere(cake);
    }

    /// One challenge's steps by themselves, without the menus around them.
    void PlaySteps(const std::string& challenge) {
        StepRunner steps{player};
        steps.Begin(FindChallenge(challenge));
        for (size_t i = 0; i < FindChallenge(challenge)->Steps().size(); ++i) {
            steps.bots.Play(player, steps.Start());
            steps.Leave();
        }
        if (!test.errors.empty()) throw Error("The game logged '{}'", test.errors.front());
    }

    TemporaryFolder home;
    Playtest test;
    Player& player = test.player;
    Road road{player};

    std::optional<double> toFirstFrame, toMenuIntro;
    FrameTimes frames;
    /// The programs compiled and the draw states first met while a mini-game was being played, once counting is on.
    int preparedInPlay = 0;
    std::vector<double> loads;

private:
    void BakeFromHere(const std::string& cake) {
        road.Bake(FindChallenge(cake));
        if (!test.errors.empty()) throw Error("The game logged '{}'", test.errors.front());
    }

    void Note() {
        const double time = Since(lastFrame);
        lastFrame = Clock::now();
        if (Road::State() != std::exchange(state, Road::State())) framesInState = 0;
        ++framesInState;
        if (!toFirstFrame) toFirstFrame = Since(launched);
        if (!toMenuIntro && Road::State() == GameStates::MainMenuIntro) toMenuIntro = Since(launched);

        const Ref<MiniGameBase> game =
            Svc::GameController() ? Svc::GameController()->CurrentMiniGameInstance() : nullptr;
        const bool playing = game && game->State() == MiniGameState::Playing;
        const std::vector<Graphics::Preparation> prepared = Graphics::PreparedOutsideDrawingAhead(preparationsSeen);
        preparationsSeen += prepared.size();
        if (playing) preparedInPlay += int(prepared.size());
        if (playing)
            frames.Add(game->Type().name, time);
        else if (IsMenu(Road::State()) && !IsLoadingScreenUp())
            frames.Add("menus", time, fmt::format("{}, its frame {}", EnumName(Road::State()), framesInState));
        else
            between += time;

        // From the pre-game screen to a mini-game that is ready to start.
        if (Road::State() == GameStates::SpPreGame && !game && !loadStarted) loadStarted = Clock::now();
        if (loadStarted && game) loads.push_back(Since(*std::exchange(loadStarted, std::nullopt)));
    }

    /// The loading screen covers all of the screen from once it has shown until it begins to go: the frames behind
    /// it are a load's, wherever the game is, as those of a mini-game's are.
    static bool IsLoadingScreenUp() {
        const Ref<Window> loading = Svc::Window() ? Svc::Window()->GetWindow(WindowID::Loading()) : nullptr;
        return loading && loading->State() == WindowState::Shown;
    }

    static bool IsMenu(GameStates state) {
        using enum GameStates;
        return state == MainMenu || state == SpWorldMap || state == SpChallengeSelect || state == SpPostSession;
    }

    Clock::time_point launched, lastFrame = Clock::now();
    GameStates state{};
    int framesInState = 0;
    double between = 0;
    std::optional<Clock::time_point> loadStarted;
    size_t preparationsSeen = 0;
};

const Measurement launch("launch-to-first-frame", "ms", 1000, [] {
    Bakery bakery(true);
    bakery.Boot();
    return bakery.toFirstFrame.value_or(0);
});

const Measurement menuIntro("launch-to-menu-intro", "ms", 2000, [] {
    Bakery bakery(true);
    bakery.Boot();
    bakery.player.WaitUntil([] { return Road::State() == GameStates::MainMenuIntro; }, 30);
    return bakery.toMenuIntro.value_or(0);
});

/// Of the first cake: the one that every player meets.
const Measurement undrawn("frame-without-drawing-p99", "ms", 4, [] {
    Bakery bakery(false);
    bakery.Boot();
    bakery.Bake("Mariachi");
    return Percentile(bakery.frames.All(), 0.99);
});

const Measurement loading("loading-a-mini-game-worst", "ms", 500, [] {
    Bakery bakery(false);
    bakery.Boot();
    for (const std::string& cake : PlayableChallenges()) bakery.Bake(cake);
    return std::ranges::max(bakery.loads);
});

/// The post-session's share picture of the first cake, in its studio: the drawing of the dearest of the bands that it
/// is spread over, one a frame, waited for, apart from reading it back into an image.
struct SharePicture {
    double drawing = 0, reading = 0;
};

const SharePicture& TimedSharePicture() {
    static const SharePicture timed = [] {
        Bakery bakery(true);
        bakery.Boot();
        bakery.Bake("Mariachi");
        const auto configuration = SnapshotConfiguration::SpShareCakeResultSnapshot();
        configuration->Scene().LoadScene(LoadSceneMode::Additive);
        const ISnapshotSettings& settings = configuration->Settings();
        const Ref<SceneObject> cake =
            Svc::GameController()->CurrentMiniGameSequence()->GenerationResults()->ReparentableTransform();
        cake->SetParent(settings.LocationId()->Target(), Keep::LocalPose);
        if (const auto pose = settings.GetTargetSettings()) {
            cake->SetLocalPosition(pose->position);
            cake->SetLocalEuler(pose->rotation);
            cake->SetLocalScale(pose->scale);
        }
        const auto& camera = settings.CameraId()->Camera();
        const Ref<RenderTexture> target =
            RenderTexture::GetTemporary({settings.Size()->width, settings.Size()->height});
        camera->SetTargetTexture(target);
        SharePicture picture;
        const int bands = SnapshotService::FramesToDraw(target->Size());
        if (Breakdowns()) FrameProfile::SetEnabled(true);
        for (int band = 0; band < bands; ++band) {
            // What a band costs doesn't depend on those before it.
            std::vector<double> mainThread, allThreads;
            const double wall = MedianMilliseconds(10, [&] {
                FrameProfile::BeginFrame();
                camera->RenderBand(band, bands);
                Graphics::WaitForDrawing();
                const FrameProfile::ProcessorTime spent = FrameProfile::ProcessorTimeOfFrame();
                mainThread.push_back(spent.mainThread);
                allThreads.push_back(spent.allThreads);
            });
            picture.drawing = std::max(picture.drawing, wall);
            if (Breakdowns()) {
                fmt::print(stderr,
                           "share picture, band {} of {}: {:.1f} ms, of which the main thread ran {:.1f}; all "
                           "threads ran {:.1f} (medians)\n",
                           band + 1, bands, wall, Percentile(mainThread, 0.5), Percentile(allThreads, 0.5));
            }
        }
        picture.reading = MedianMilliseconds(10, [&] { (void)target->ToImage(); });
        camera->SetTargetTexture(nullptr);
        RenderTexture::ReleaseTemporary(target);
        return picture;
    }();
    return timed;
}

const Measurement shareDrawing("share-picture-drawing", "ms", 50, [] { return TimedSharePicture().drawing; });
const Measurement shareReading("share-picture-reading-back", "ms", 50, [] { return TimedSharePicture().reading; });

/// The menus round the first cake alone, drawn at 540x960: its post-session draws its cake and studio for the first
/// time.
const FrameTimes& MenusOfOneCake() {
    static const FrameTimes frames = [] {
        Bakery bakery(true);
        bakery.Boot();
        bakery.Bake("Mariachi");
        return bakery.frames;
    }();
    return frames;
}

const Measurement oneCakeMenusMedian("frame-median-menus-alone", "ms", 16.7,
                                     [] { return MenusOfOneCake().Percentile("menus", 0.5); });
const Measurement oneCakeMenusWorst("frame-worst-menus-alone", "ms", 50,
                                    [] { return MenusOfOneCake().Percentile("menus", 1); });

/// Every cake, drawn at 540x960: the median and the worst frame of each mini-game and of the menus, and the memory.
struct Drawn {
    FrameTimes frames;
    double peak = 0;
    int preparedInPlay = 0;
};

const Drawn& DrawnCakes() {
    static const Drawn drawn = [] {
        Bakery bakery(true);
        bakery.Boot();
        for (const std::string& cake : PlayableChallenges()) {
            bakery.Bake(cake);
            if (!Breakdowns()) continue;
            const struct mallinfo2 heap = mallinfo2();
            fmt::print(stderr,
                       "after {}: the most resident so far {:.0f} MB; allocated {:.0f} MB, of {:.0f} MB held; {} "
                       "assets loaded; {} programs compiled; {} textures kept\n",
                       cake, PeakMegabytes(), MegabytesInUse(), double(heap.arena + heap.hblkhd) / (1 << 20),
                       Assets::LoadedCount(), Graphics::CompiledPrograms(), Graphics::TexturesKept());
        }
        return Drawn{bakery.frames, PeakMegabytes(), bakery.preparedInPlay};
    }();
    return drawn;
}

const Measurement peak("peak-memory-drawing-every-cake", "MB", 400, [] { return DrawnCakes().peak; });
/// Each mini-game draws ahead behind its loading screen all that it will show, so that no frame of play compiles a
/// program or pays for the rasteriser's code of a new state.
/// The breakdown counts them in the drawn bake; otherwise every cake is baked for this alone, drawn smaller, as the
/// count slows each draw a little. The count is the engine's own, of a game that has met nothing yet, as a new
/// player's, whatever the driver's cache holds.
const Measurement preparedInPlay("draw-states-first-met-in-play", "preparations", 0, [] {
    if (Breakdowns()) return double(DrawnCakes().preparedInPlay);
    Graphics::CountPreparations();
    Bakery bakery(true, {270, 480});
    bakery.Boot();
    for (const std::string& cake : PlayableChallenges()) bakery.Bake(cake);
    Graphics::CountPreparations(false);
    return double(bakery.preparedInPlay);
});

double GrowthOverReplays(bool drawn) {
    Bakery bakery(drawn);
    bakery.Boot();
    double second = 0;
    bakery.Bake("Mariachi");
    for (int replay = 1; replay <= 10; ++replay) {
        bakery.BakeAgain("Mariachi");
        if (replay == 2) second = MegabytesInUse();
    }
    return (MegabytesInUse() - second) / second * 100;
}

const Measurement growth("memory-growth-from-2nd-to-10th-replay", "%", 2, [] { return GrowthOverReplays(false); });
/// As the game runs: without drawing, the graphics driver may hold on to a picture's buffers until the next frame.
const Measurement drawnGrowth("memory-growth-from-2nd-to-10th-replay-drawn", "%", 2,
                              [] { return GrowthOverReplays(true); });

/// The places where frames are measured, and their measurements, made once the drawn bake is known: the menus and every
/// mini-game, each as the ten cakes play it.
struct FrameMeasurements {
    FrameMeasurements() {
        for (const std::string place :
             {"menus", "MixingIngredientsMiniGame", "ConveyorBeltMixingMiniGame", "IngredientDistributionMiniGame",
              "MixingDunkMiniGame", "StackingCakesMiniGame", "AssemblyMiniGame", "FlickingAssemblyMiniGame",
              "FondantDecorationMiniGame", "CookieDecorationMiniGame", "ModelPaintingMiniGame",
              "StencilPaintingMiniGame", "SculptingMiniGame", "ModelingMiniGame", "ModelingConnectingMiniGame",
              "EtchStackingMiniGame", "EtchCollectingMiniGame"}) {
            measurements.emplace_back("frame-median-" + place, "ms", 16.7,
                                      [place] { return DrawnCakes().frames.Percentile(place, 0.5); });
            measurements.emplace_back("frame-worst-" + place, "ms", 50,
                                      [place] { return DrawnCakes().frames.Percentile(place, 1); });
        }
    }
    std::vector<Measurement> measurements;
};

const FrameMeasurements frames;

}
