#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"
#include "engine/scene/Application.h"
#include "game/Modules.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "tests/bench/Bench.h"

using namespace Corvane::Project;
using namespace Corvane::Bench;

namespace {

// One painted frame: a stroke's 16 splats on a cake layer's 128x128 mask, after the turntable has moved the layer so
// that the texture of where its texels lie is drawn again. The mask is read back to wait for the drawing.
const Measurement paintingFrame(
    "painting-frame", "ms", 1.5,
    [] {
        Application application{{.fixedFrameTime = 1.0f / 60, .seed = 1}};
        RegisterModules();
        Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
        const Ref<SceneObject> cake = Instantiate(Assets::Load<SceneObject>("PaintingPlaceholderLayer"));
        const Ref<Paintable> paintable = cake->GetComponentInChildren<Renderer>()->Owner()->AddComponent<Paintable>();
        application.RunFrame();
        paintable->TryInitialize();
        const Ref<PaintTarget> target = paintable->PaintTarget().As<PaintTarget>();
        Brush brush{.splatScale = 0.16f};
        float angle = 0;
        return MedianMilliseconds(300, [&] {
            cake->SetRotation(FromEuler(0, angle += 3, 0));
            for (int splat = 0; splat < PaintTarget::BatchSize; ++splat) {
                const float along = glm::radians(angle + float(splat) * 4);
                target->PaintObject(Vector3(std::sin(along) * 0.5f, 0.18f, -std::cos(along) * 0.5f), Axis::Forward,
                                    brush, false);
            }
            target->PaintSplats();
            (void)target->SerializableTexture()->ToImage();
        });
    },
    Measurement::Run::OnItsOwn);

}
