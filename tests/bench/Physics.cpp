/*
 * Takes the median time of a whole application frame while a shaken tin is in the scene.
 */
#include "engine/scene/Application.h"
#include "tests/bench/Bench.h"
#include "tests/support/PhysicsScenes.h"

namespace Corvane::Bench {
namespace {

using namespace Engine;

const Measurement step("physics step, 100 items awake", "ms", 5, [] {
    Application application({.fixedFrameTime = 0.02f, .seed = 1});
    const ShakenTin tin;
    // One simulated second, 50 frames of 0.02 s, passes untimed first.
    for (int frame = 0; frame < 50; ++frame) application.RunFrame();
    return MedianMilliseconds(180, [&] { application.RunFrame(); });
});

}
}
