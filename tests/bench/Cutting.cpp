#include "engine/scene/Application.h"
#include "engine/scene/SceneObject.h"
#include "game/Modules.h"
#include "game/minigames/painting/cutting/ShapeCuttingDrawArea.h"
#include "tests/bench/Bench.h"

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

/// One frame of cutting: a stroke of 10 pixels across a fresh part of a 256-pixel sheet, the loose pieces falling, and
/// the copy into the texture.
const Measurement cuttingFrame("cutting-frame", "ms", 1, [] {
    Application application{{.fixedFrameTime = 1.0f / 60, .seed = 1}};
    RegisterModules();
    const Ref<SceneObject> object = SceneObject::Create("Sheet");
    const Ref<ShapeCuttingDrawAreaMesh> area = object->AddComponent<ShapeCuttingDrawAreaMesh>();
    ShapeCuttingConfig config;
    config.useEdgeIslandDeletion = config.useSmallIslandDeletion = true;
    area->InitializeSurface(config);
    area->InitializeStep({}, nullptr);
    float x = 0;
    return MedianMilliseconds(200, [&] {
        if ((x += 10) > 256) {
            x = 0;
            area->ResetSurface();
        }
        area->DrawBrush({x, 128}, {x + 10, 128});
        area->UpdateCuttingAlgorithm(false);
        area->UpdateTexture();
    });
});

}
