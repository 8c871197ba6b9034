#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "game/minigames/shaping/sculpting/Sculpter.h"
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "tests/bench/Bench.h"
#include "tests/bench/Trial.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/StepRunner.h"

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

/// A trial of one of the shaping games, drawn at 540x960 and played by its careful bot.
class ShapingBench : public Object {
public:
    explicit ShapingBench(const std::string& trial) : test(Arguments(0, nullptr)) {
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        Graphics::DrawEveryFrame();
        test.Boot({.home = home.Path(), .withoutMenus = true});
        steps.Begin(FindChallenge(trial));
    }

    TemporaryFolder home;
    Playtest test;
    StepRunner steps{test.player};
};

/// The median and the worst playing frame of each shaping game.
const AloneFrames shapingFrames{{"SculptingMiniGame", "SculptingTest"},
                                {"ModelingConnectingMiniGame", "ModelingConnectingTest"}};

/// What one frame of rubbing costs on the largest shape: both brushes, the blend, the normals, the drawn mesh and the
/// tree that the next frame's brushes ask, with the wait for the worker threads.
const Measurement frame("sculpting-frame", "ms", 3, [] {
    ShapingBench bench("SculptingTest");
    const auto game = CheckedCast<SculptingMiniGame>(bench.steps.Start());
    Ref<SculptingShape> largest;
    for (const Ref<SculptingShape>& shape : SculptingShapes::Values()->Items()) {
        if (!largest ||
            shape->ReferenceMesh().Get()->Data().VertexCount() > largest->ReferenceMesh().Get()->Data().VertexCount())
            largest = shape;
    }
    const Ref<SculptingTarget> piece = game->SculptingTargets().at(0);
    piece->InitializeWithShape(largest);
    piece->UpdateMesh(true);
    Sculpter& sculpter = *game->GetSculpter();
    const Vector3 front = piece->Owner()->InverseTransformPoint(Vector3(0, 0.55f, -0.3f));
    int frameIndex = 0;
    return MedianMilliseconds(200, [&] {
        // Across the front and back again, as a finger does.
        const Vector3 point = front + Vector3(0.2f * std::sin(float(frameIndex++) * 0.2f), 0, 0);
        piece->CompleteRebuildTree();
        const bool pushed = sculpter.PushBrush(*piece, point, 0.5f);
        const bool smoothed = sculpter.SmoothBrush(*piece, point, 0.5f);
        if (pushed || smoothed) {
            piece->UpdateMesh(false);
            piece->RebuildTree();
        }
        piece->FinishUVMeshGeneration();
        piece->CompleteRebuildTree();
    });
});

}
