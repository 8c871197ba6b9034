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
#include <map>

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

/// A shaping test challenge, drawn, as the careful bot plays it: the time of each frame of play.
const std::vector<double>& PlayedFrames(const std::string& challenge) {
    static std::map<std::string, std::vector<double>> played;
    if (const auto found = played.find(challenge); found != played.end()) return found->second;
    return played[challenge] = [&challenge] {
        const TemporaryFolder home;
        Playtest test(Arguments(0, nullptr));
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        Graphics::DrawEveryFrame();
        test.Boot({.home = home.Path(), .withoutMenus = true});
        StepRunner steps(test.player);
        steps.Begin(FindChallenge(challenge));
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
}

double FramePercentile(const std::string& challenge, double fraction) {
    const auto& times = PlayedFrames(challenge);
    return times.empty() ? 0 : times[std::min(times.size() - 1, size_t(double(times.size()) * fraction))];
}

const Measurement median("frame-median-ModelingMiniGame", "ms", 16.7,
                         [] { return FramePercentile("ModelingTest", 0.5); });
const Measurement worst("frame-worst-ModelingMiniGame", "ms", 50, [] { return FramePercentile("ModelingTest", 1); });
const Measurement cookieMedian("frame-median-CookieDecorationMiniGame", "ms", 16.7,
                               [] { return FramePercentile("CookieTest", 0.5); });
const Measurement cookieWorst("frame-worst-CookieDecorationMiniGame", "ms", 50,
                              [] { return FramePercentile("CookieTest", 1); });

}
