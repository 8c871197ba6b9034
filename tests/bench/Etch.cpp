#include "engine/physics/Rigidbody.h"
#include "engine/scene/Application.h"
#include "game/minigames/core/cutting/PolygonTarget.h"
#include "tests/bench/Bench.h"
#include "tests/bench/Trial.h"

namespace Corvane::Bench {
namespace {

using namespace Project;

/// A hand-drawn loop as the lasso leaves it: a wobbly round of 0.05 steps, about 0.5 across.
std::vector<Engine::Vector2> DrawnLoop() {
    std::vector<Engine::Vector2> loop;
    for (int i = 0; i < 34; ++i) {
        const float angle = float(i) / 34 * 6.2832f, radius = 0.26f + 0.03f * std::sin(angle * 5);
        loop.push_back({std::cos(angle) * radius, std::sin(angle) * radius * 0.8f});
    }
    return loop;
}

/// The worker's share of a cut: the piece's mesh and its convex hulls.
const Measurement worker("cut-piece-worker", "ms", 60, [] {
    return MedianMilliseconds(20, [] { PolygonTarget::Generate(DrawnLoop(), -Engine::Infinity, false, true, {}); });
});

/// The whole slab, which a step that runs out of time cuts as one piece.
const Measurement slab("cut-piece-worker-whole-slab", "ms", 60, [] {
    const std::vector<Engine::Vector2> slab{{-0.45f, -0.3f}, {-0.45f, 0.3f}, {0.45f, 0.3f}, {0.45f, -0.3f}};
    return MedianMilliseconds(5, [&] { PolygonTarget::Generate(slab, -Engine::Infinity, false, true, {}); });
});

/// The main thread's share: the mesh and the hull colliders put on a piece.
const Measurement mainThread("cut-piece-main-thread", "ms", 2, [] {
    Engine::Application application({.fixedFrameTime = 0.02f, .seed = 1});
    const PolygonTarget::Generated generated = PolygonTarget::Generate(DrawnLoop(), -Engine::Infinity, false, true, {});
    const Engine::Ref<Engine::SceneObject> piece = Engine::SceneObject::Create("Piece");
    piece->AddComponent<DynamicHullmarkColliders>();
    piece->AddComponent<Engine::Rigidbody>();
    const Engine::Ref<PolygonTarget> target = piece->AddComponent<PolygonTarget>();
    std::vector<double> times;
    for (int run = 0; run < 44; ++run) {
        times.push_back(Milliseconds([&] { target->ApplyGenerated(target->GenerationNumber(), generated, {}, true); }));
        // The replaced mesh and colliders go at the end of the frame, outside the measurement.
        application.RunFrame();
    }
    times.erase(times.begin(), times.begin() + 4);
    std::ranges::nth_element(times, times.begin() + times.size() / 2);
    return times[times.size() / 2];
});

/// The median and the worst playing frame of the two carving games, each in its own trial: the two towers cut and
/// stacked, and the pieces cut out and collected.
const AloneFrames etchFrames{{"EtchStackingMiniGame", "EtchStackingTest"},
                             {"EtchCollectingMiniGame", "EtchCollectingTest"}};

}
}
