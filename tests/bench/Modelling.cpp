/*
 * Times single modelling pulls on a booted game without menus, and the frames of two mini-games in
 * played trials. The first builds its modeller and target once, outside the timed lambda, so that
 * setup stays out of the figure. The others differ only in trial and percentile: 0.5 gives the
 * median frame, 1 the slowest.
 */
#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "game/minigames/shaping/splinemodelling/SplineModeller.h"
#include "tests/bench/Bench.h"
#include "tests/bench/Trial.h"
#include "tests/playtest/Playtest.h"

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

/// A pull on the pear's silhouette, and the loft of its 120 by 30 mesh with normals.
const Measurement mouldFrame("modelling-frame", "ms", 2, [] {
    // Declared before the playtest, so destroyed after it: the game's home folder outlasts the
    // game.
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
        // The increment above has already run, so the flag is false on the first call, with
        // `frame` at 1, and true on the second, alternating from there.
        modeller->MouldWith({{0.72f, height}, 0, {0.06f, 0.12f}}, frame % 2 == 0);
    });
});

const Measurement median("frame-median-ModelingMiniGame-alone", "ms", 16.7,
                         [] { return PlayedTrial("ModelingTest").Percentile("ModelingMiniGame", 0.5); });
const Measurement worst("frame-worst-ModelingMiniGame-alone", "ms", 50,
                        [] { return PlayedTrial("ModelingTest").Percentile("ModelingMiniGame", 1); });
const Measurement cookieMedian("frame-median-CookieDecorationMiniGame-alone", "ms", 16.7,
                               [] { return PlayedTrial("CookieTest").Percentile("CookieDecorationMiniGame", 0.5); });
const Measurement cookieWorst("frame-worst-CookieDecorationMiniGame-alone", "ms", 50,
                              [] { return PlayedTrial("CookieTest").Percentile("CookieDecorationMiniGame", 1); });

}
