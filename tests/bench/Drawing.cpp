#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "game/Modules.h"
#include "tests/bench/Bench.h"
#include "tests/bench/Yardstick.h"

#include <ctime>

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

struct Kitchen {
    Application application{{.fixedFrameTime = 1.0f / 60, .seed = 1}};

    Kitchen() {
        RegisterModules();
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        LoadScene("KitchenWithHud");
    }

    /// The median of 300 frames, after 30 to settle; with `--breakdown`, also where they went, as `place`.
    double MedianFrame(const std::string& place, FunctionRef<void()> before = [] {}) {
        if (!Breakdowns()) {
            return MedianMilliseconds(300, [&] {
                before();
                application.RunFrame();
            });
        }
        FrameTimes frames;
        for (int i = 0; i < 330; ++i) {
            before();
            const double milliseconds = Milliseconds([&] { application.RunFrame(); });
            if (i >= 30) frames.Add(place, milliseconds);
        }
        frames.Percentile(place, 1);
        return frames.Percentile(place, 0.5);
    }
};

const Measurement frame(
    "kitchen-frame", "ms", 16,
    [] {
        Kitchen kitchen;
        return kitchen.MedianFrame("kitchen");
    },
    Measurement::Run::OnItsOwn);

double KitchenFrameProcessorTime() {
    Kitchen kitchen;
    return ProcessorMillisecondsEach(300, [&] { kitchen.application.RunFrame(); });
}

// The same frame in processor time, all threads together: the wall clock of a loaded machine says little.
const Measurement frameWork("kitchen-frame-processor-time", "ms", 100, KitchenFrameProcessorTime,
                            Measurement::Run::OnItsOwn);

/// The main thread's processor time for each of 300 frames, after 30 to settle.
double MainThreadMillisecondsEach(Kitchen& kitchen) {
    const auto milliseconds = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1000 + double(time.tv_nsec) / 1e6;
    };
    for (int i = 0; i < 30; ++i) kitchen.application.RunFrame();
    const double start = milliseconds();
    for (int i = 0; i < 300; ++i) kitchen.application.RunFrame();
    return (milliseconds() - start) / 300;
}

// The main thread's part of it, which the frame waits for; the rasteriser's threads work beside it.
const Measurement frameMainThread(
    "kitchen-frame-main-thread-processor-time", "ms", 16,
    [] {
        Kitchen kitchen;
        return MainThreadMillisecondsEach(kitchen);
    },
    Measurement::Run::OnItsOwn);

double KitchenFrameTurningCakeAndConfetti() {
    Kitchen kitchen;
    const Ref<SceneObject> cake = Scenes::FindObject("Cake");
    Instantiate(Assets::Load<SceneObject>("ConfettiRain"), Vector3(0, 3, 0), Quaternion());
    return kitchen.MedianFrame("kitchen turning cake and confetti",
                               [&] { cake->SetRotation(cake->Rotation() * FromEuler(0, 1, 0)); });
}

// A turning cake has to be drawn into the shadow map in every frame.
const Measurement busyFrame("kitchen-frame-turning-cake-and-confetti", "ms", 20, KitchenFrameTurningCakeAndConfetti,
                            Measurement::Run::OnItsOwn);

/// What the turning cake costs the shadow map in each frame.
const Measurement turningShadow(
    "kitchen-shadow-triangles-turning-cake", "triangles", 12000,
    [] {
        Kitchen kitchen;
        const Ref<SceneObject> cake = Scenes::FindObject("Cake");
        for (int frame = 0; frame < 60; ++frame) {
            cake->SetRotation(cake->Rotation() * FromEuler(0, 1, 0));
            kitchen.application.RunFrame();
        }
        return Graphics::Statistics().shadowTriangles;
    },
    Measurement::Run::OnItsOwn);

double KitchenFrameTurningCakeProcessorTime() {
    Kitchen kitchen;
    const Ref<SceneObject> cake = Scenes::FindObject("Cake");
    return ProcessorMillisecondsEach(300, [&] {
        cake->SetRotation(cake->Rotation() * FromEuler(0, 1, 0));
        kitchen.application.RunFrame();
    });
}

const Measurement turningWork("kitchen-frame-turning-cake-processor-time", "ms", 100,
                              KitchenFrameTurningCakeProcessorTime, Measurement::Run::OnItsOwn);

double KitchenFrameWithHud() {
    Kitchen kitchen;
    Instantiate(Assets::Load<SceneObject>("GalleryHud"));
    return kitchen.MedianFrame("kitchen with hud");
}

const Measurement frameWithHud("kitchen-frame-with-hud", "ms", 16, KitchenFrameWithHud, Measurement::Run::OnItsOwn);

// What the interface over the scene costs the main thread, laid out, built and handed to the driver, beside the
// kitchen's own part: unlike the wall clock, it hardly changes with the machine's load.
const Measurement frameWithHudMainThread(
    "kitchen-frame-with-hud-main-thread-processor-time", "ms", 16,
    [] {
        Kitchen kitchen;
        Instantiate(Assets::Load<SceneObject>("GalleryHud"));
        return MainThreadMillisecondsEach(kitchen);
    },
    Measurement::Run::OnItsOwn);

double KitchenFrameWithHudProcessorTime() {
    Kitchen kitchen;
    Instantiate(Assets::Load<SceneObject>("GalleryHud"));
    return ProcessorMillisecondsEach(300, [&] { kitchen.application.RunFrame(); });
}

// And all threads': the rasteriser's share of the interface shows here.
const Measurement frameWithHudWork("kitchen-frame-with-hud-processor-time", "ms", 100, KitchenFrameWithHudProcessorTime,
                                   Measurement::Run::OnItsOwn);

/// The line `frame` as a share of the yardstick's line `yardstick`, drawn just before and just after it: the machine's
/// load and speed slow both alike, so the share holds from one machine to the next, and the day a change slows the
/// game. Each of the three runs in a process of its own, so that none follows what another drew.
double AgainstYardstick(const std::string& yardstick, const std::string& frame) {
    const double before = MeasuredOnItsOwn(yardstick);
    const double value = MeasuredOnItsOwn(frame);
    return value / ((before + MeasuredOnItsOwn(yardstick)) / 2);
}

const Measurement frameWithHudShare(
    "kitchen-frame-with-hud-against-yardstick", "ratio", 0.7,
    [] { return AgainstYardstick("yardstick-frame", "kitchen-frame-with-hud"); }, Measurement::Run::OnItsOwn);
const Measurement busyFrameShare(
    "kitchen-frame-turning-cake-and-confetti-against-yardstick", "ratio", 0.75,
    [] { return AgainstYardstick("yardstick-frame", "kitchen-frame-turning-cake-and-confetti"); },
    Measurement::Run::OnItsOwn);
const Measurement frameWorkShare(
    "kitchen-frame-processor-time-against-yardstick", "ratio", 0.75,
    [] { return AgainstYardstick("yardstick-frame-processor-time", "kitchen-frame-processor-time"); },
    Measurement::Run::OnItsOwn);
const Measurement frameWithHudWorkShare(
    "kitchen-frame-with-hud-processor-time-against-yardstick", "ratio", 0.75,
    [] { return AgainstYardstick("yardstick-frame-processor-time", "kitchen-frame-with-hud-processor-time"); },
    Measurement::Run::OnItsOwn);
const Measurement turningWorkShare(
    "kitchen-frame-turning-cake-processor-time-against-yardstick", "ratio", 0.75,
    [] { return AgainstYardstick("yardstick-frame-processor-time", "kitchen-frame-turning-cake-processor-time"); },
    Measurement::Run::OnItsOwn);

const Measurement triangles(
    "kitchen-triangles", "triangles", 100000,
    [] {
        Kitchen kitchen;
        kitchen.application.RunFrame();
        return Graphics::Statistics().triangles;
    },
    Measurement::Run::OnItsOwn);

/// A mipmapped picture of 1024 x 1024, as the interface's sheets are, uploaded whole: what the frame that first shows
/// it pays on the main thread.
const Measurement upload(
    "texture-upload-1024-mipmapped-processor-time", "ms", 8,
    [] {
        Application application{{.fixedFrameTime = 1.0f / 60, .seed = 1}};
        const auto picture = MakeAsset<Texture>(Vector2Int(1024));
        picture->filter = FilterMode::Mipmaps;
        const auto small = MakeAsset<RenderTexture>(Vector2Int(4));
        uint8_t value = 0;
        return ProcessorMillisecondsEach(20, [&] {
            for (Color32& pixel : picture->Edit<Color32>()) pixel = {value, uint8_t(value * 3), 40, 255};
            ++value;
            Graphics::Blit(picture, *small);
            Graphics::WaitForDrawing();
        });
    },
    Measurement::Run::OnItsOwn);

}
