#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "game/Svc.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/bench/Bench.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/StepRunner.h"

#include <chrono>

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

/// A pull on the pear's silhouette, and the loft of its 120 by 30 mesh with normals.
const Measurement mouldFrame("modelling-frame", "ms", 2, [] {
    const TemporaryFolder home;
    Playtest test(Arguments(0, nullptr));
    test.Boot({.home = home.Path(), .withoutMenus = true});
    const Ref<SplineModeler3D> modeller = SceneObject::Create("Modeller")->AddComponent<SplineModeler3D>();
    modeller->InitializeWithShape(SceneObject::Create("Target")->AddComponent<SplineModelingResultTarget>(),
                                  SplineModelingShape::Modeling_Pear(), 1);
    modeller->SwapToOrientation(SplineModelingOrientation::Forward);
    int frame = 0;
    return MedianMilliseconds(120, [&] {
        // Out and back along the right edge, so that every frame moves points.
        const float height = 0.3f * std::sin(float(frame++) * 0.2f);
        modeller->MouldWith({{0.72f, height}, 0, {0.06f, 0.12f}}, frame % 2 == 0);
    });
});

/// The modelling test challenge, drawn, as the careful bot plays it: the time of each frame of play.
const std::vector<double>& ModellingFrames() {
    static const std::vector<double> frames = [] {
        const TemporaryFolder home;
        Playtest test(Arguments(0, nullptr));
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        Graphics::DrawEveryFrame();
        test.Boot({.home = home.Path(), .withoutMenus = true});
        StepRunner steps(test.player);
        steps.Begin(FindChallenge("ModelingTest"));
        std::vector<double> times;
        auto last = std::chrono::steady_clock::now();
        test.player.afterFrame = {&steps, [&] {
                                      const auto now = std::chrono::steady_clock::now();
                                      const auto game = Svc::GameController()->CurrentMiniGameInstance();
                                      if (game && game->State() == MiniGameState::Playing)
                                          times.push_back(
                                              std::chrono::duration<double, std::milli>(now - last).count());
                                      last = now;
                                  }};
        steps.Play();
        test.player.afterFrame = {};
        std::ranges::sort(times);
        return times;
    }();
    return frames;
}

double FramePercentile(double fraction) {
    const auto& times = ModellingFrames();
    return times.empty() ? 0 : times[std::min(times.size() - 1, size_t(double(times.size()) * fraction))];
}

const Measurement median("frame-median-ModelingMiniGame", "ms", 16.7, [] { return FramePercentile(0.5); });
const Measurement worst("frame-worst-ModelingMiniGame", "ms", 50, [] { return FramePercentile(1); });

}
