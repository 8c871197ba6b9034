#include "engine/render/Graphics.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/private/CameraPass.h"
#include "engine/render/private/DrawStates.h"
#include "engine/render/private/GpuMesh.h"
#include "engine/render/private/GpuTexture.h"
#include "engine/render/private/ScreenEffects.h"
#include "engine/render/private/Variants.h"
#include "engine/scene/SceneObject.h"

#include <bit>
#include <set>

namespace Corvane::Engine {
namespace {

class FrameDrawer : public Object {
public:
    FrameDrawer() { FrameLoop::Add(Phase::Draw, {this, &FrameDrawer::DrawFrame}); }

    const Framebuffer& DrawScreen() {
        const RenderSettings& settings = Graphics::Settings();
        Graphics::Statistics() = {};
        screen.Require({.size = Screen::Size()});
        const Ref<Camera> main = Camera::Main();
        if (!main) screen.Clear(settings.barColor.ToVector());
        const std::vector<Ref<Camera>> cameras = Camera::All();
        const std::vector<PixelBox> hidden = main ? Hidden(cameras, *main) : std::vector<PixelBox>();
        for (const Ref<Camera>& camera : cameras) {
            Log::Guarded("a camera", [&] {
                if (camera->targetTexture) {
                    const FrameSection section("cameras into textures");
                    camera->Render();
                } else if (camera->overlay || camera == main) {
                    const FrameSection section("cameras");
                    CameraPass::Run(*camera, screen, Clamp(settings.renderScale, 0.25f, 1), {},
                                    camera == main ? std::span(hidden) : std::span<const PixelBox>());
                }
            });
        }
        return screen;
    }

    ~FrameDrawer() {
        if (drawing) glDeleteSync(drawing);
    }

private:
    /// What the main camera and the overlays after it will hide of the main camera's picture.
    static std::vector<PixelBox> Hidden(std::span<const Ref<Camera>> cameras, const Camera& main) {
        std::vector<PixelBox> boxes;
        const auto first = std::ranges::find(cameras, &main, [](const Ref<Camera>& camera) { return camera.Get(); });
        for (auto camera = first; camera != cameras.end(); ++camera) {
            if (!(*camera)->targetTexture && (*camera == *first || (*camera)->overlay))
                Log::Guarded("a camera", [&] { (*camera)->onHiding(boxes); });
        }
        return boxes;
    }

    void DrawFrame() {
        auto& display = Singleton<Display>();
        if (!display.IsDrawing()) return;
        if (display.Mode() == DisplayMode::Window) {
            // The frame before is shown only now, once this frame has been updated: the rasteriser drew it meanwhile,
            // and showing it waits for that.
            if (std::exchange(shownLate, false)) {
                const FrameSection section("waiting for drawing");
                display.Swap();
            }
            DrawScreen();
            const Vector2Int window = display.WindowSize();
            const RenderSettings& settings = Graphics::Settings();
            Singleton<ScreenEffects>().Present(screen, window, Screen::FitInto(window), settings.barColor,
                                               settings.barDotColor);
            glFlush();
            shownLate = true;
            return;
        }
        DrawScreen();
        WaitForFrameBefore();
    }

    /// The rasteriser draws this frame while the next one is updated, but no further ahead: frames would only pile up
    /// in the driver.
    void WaitForFrameBefore() {
        const FrameSection section("waiting for drawing");
        GLsync before = std::exchange(drawing, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        // Starts the rasteriser on what is left of this frame.
        glFlush();
        if (!before) return;
        glClientWaitSync(before, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(before);
    }

    Framebuffer screen;
    GLsync drawing = nullptr;
    /// In a window, whether the picture presented in the last frame is still to be shown.
    bool shownLate = false;
};

/// Binds `target` for values that are not a camera's picture.
Painter BeginDrawing(RenderTexture& target, int pass) {
    GpuTexture::TargetOf(target).Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    Painter painter({.pixels = target.Size()});
    painter.pass = pass;
    return painter;
}

}

RenderSettings& Graphics::Settings() {
    return Singleton<RenderSettings>();
}

RenderStatistics& Graphics::Statistics() {
    return Singleton<RenderStatistics>();
}

size_t Graphics::CompiledPrograms() {
    const Variants* const programs = Variants::IfMade();
    return programs ? programs->Count() : 0;
}

size_t Graphics::TexturesKept() {
    return Gpu::Get().textures;
}

Graphics::Preparations Graphics::Prepared() {
    return {DrawStates::Compilations(), DrawStates::Count()};
}

void Graphics::CountPreparations(bool counting) {
    DrawStates::SetCounting(counting);
}

std::vector<Graphics::Preparation> Graphics::PreparedOutsideDrawingAhead(size_t from) {
    const std::span<const DrawStates::Met> met = DrawStates::MetOutsideDrawingAhead();
    std::vector<Preparation> listed;
    for (size_t i = from; i < met.size(); ++i) listed.push_back({met[i].frame, met[i].compiled, met[i].what});
    return listed;
}

void Graphics::DrawEveryFrame() {
    Singleton<FrameDrawer>();
}

Image Graphics::Screenshot() {
    Image image(Screen::Width(), Screen::Height());
    Singleton<FrameDrawer>().DrawScreen().Read(GL_UNSIGNED_BYTE, image.Pixels().data());
    for (Color32& pixel : image.Pixels()) pixel.a = 255;
    return image;
}

void Graphics::WaitForDrawing() {
    glFinish();
}

void Graphics::Upload(Texture& texture) {
    if (!Singleton<Display>().IsDrawing()) return;
    // Each draw binds every texture that it samples, so what is left bound here is never read.
    glActiveTexture(GL_TEXTURE0);
    GpuTexture::Bind(texture);
}

namespace {

std::vector<Ref<Renderer>> RenderersOf(std::span<const Ref<SceneObject>> objects) {
    std::vector<Ref<Renderer>> renderers;
    for (const Ref<SceneObject>& object : objects) {
        if (object)
            std::ranges::copy(object->GetComponentsInChildren<Renderer>(Inactive::Include),
                              std::back_inserter(renderers));
    }
    return renderers;
}

}

void Graphics::DrawAhead(std::span<const Ref<SceneObject>> objects) {
    if (!Singleton<Display>().IsDrawing()) return;
    DrawingAhead().Draw(RenderersOf(objects));
}

void Graphics::DrawAheadAsWidgets(std::span<const Ref<SceneObject>> objects) {
    if (!Singleton<Display>().IsDrawing()) return;
    DrawingAhead().Draw(RenderersOf(objects), nullptr, true);
}

void Graphics::DrawAheadAsInterface(FunctionRef<void(DrawContext&)> draw) {
    if (!Singleton<Display>().IsDrawing()) return;
    DrawingAhead().DrawAsInterface(draw);
}

void Graphics::DrawAhead(std::span<const Ref<Renderer>> renderers, const Material& replacement) {
    if (!Singleton<Display>().IsDrawing()) return;
    // In one material, meshes are drawn alike but for what their vertices hold, the shadows they receive and the
    // cameras that see them, so one of each kind will do.
    std::vector<Ref<Renderer>> kinds;
    std::set<std::tuple<bool, bool, bool, bool, int>> seen;
    for (const Ref<Renderer>& renderer : renderers) {
        const auto* const meshRenderer = dynamic_cast<const MeshRenderer*>(renderer.Get());
        if (!meshRenderer || !meshRenderer->mesh) {
            if (renderer) kinds.push_back(renderer);
            continue;
        }
        const GpuMesh& mesh = GpuMesh::Of(*meshRenderer->mesh);
        if (seen.emplace(mesh.hasCrumb, mesh.mirrors, renderer->receiveShadows, renderer->lightmapIndex >= 0,
                         renderer->Owner()->Layer())
                .second)
            kinds.push_back(renderer);
    }
    DrawingAhead().Draw(kinds, &replacement);
}

std::vector<Ref<Texture>> Graphics::KindsOfPicture(std::span<const Ref<Texture>> pictures) {
    const auto kindOf = [](const Texture& texture) {
        const auto powerOfTwo = [](int side) { return std::has_single_bit(unsigned(side)); };
        return std::tuple(texture.Format(), powerOfTwo(texture.Size().x), powerOfTwo(texture.Size().y), texture.filter,
                          texture.wrap, texture.premultiplied);
    };
    std::set<decltype(kindOf(*Texture::White()))> kinds;
    std::vector<Ref<Texture>> one;
    for (const Ref<Texture>& picture : pictures) {
        if (picture && kinds.insert(kindOf(*picture)).second) one.push_back(picture);
    }
    return one;
}

Steps Graphics::DrawAheadOverFrames(std::vector<Ref<SceneObject>> objects, std::chrono::milliseconds budget,
                                    std::vector<Ref<Texture>> pictures) {
    using Clock = std::chrono::steady_clock;
    if (!Singleton<Display>().IsDrawing()) co_return;
    const std::vector<Ref<Renderer>> renderers = RenderersOf(objects);
    objects.clear();
    // Its buffers are given back as it ends.
    DrawingAhead drawing;
    drawing.pictures = KindsOfPicture(pictures);
    pictures.clear();
    // Each drawing ahead costs a whole picture through every camera besides its renderers, so they go in groups: one
    // that was drawn in well under the budget, as most are once their programs are ready, doubles the next. Another
    // group in the same frame has to fit in what is left, at what the last cost each of its renderers.
    size_t next = 0, group = 1;
    Clock::duration each{};
    while (next < renderers.size()) {
        if (Singleton<Display>().IsDrawing()) {
            const Clock::time_point frameStart = Clock::now();
            for (bool first = true; next < renderers.size(); first = false) {
                const size_t count = std::min(group, renderers.size() - next);
                const Clock::time_point start = Clock::now();
                if (!first && start - frameStart + each * count > budget) break;
                drawing.Draw(std::span(renderers).subspan(next, count));
                next += count;
                const Clock::duration took = Clock::now() - start;
                each = took / count;
                if (took < budget / 4)
                    group *= 2;
                else if (took > budget)
                    group = std::max<size_t>(1, group / 2);
            }
        }
        if (next < renderers.size()) co_yield NextFrame;
    }
}

std::vector<PixelBox> Graphics::Outside(Vector2Int size, std::span<const PixelBox> boxes) {
    std::vector<PixelBox> within;
    std::vector<int> rows{0, size.y};
    for (const PixelBox& box : boxes) {
        const PixelBox clamped{glm::clamp(box.min, Vector2Int(0), size), glm::clamp(box.max, Vector2Int(0), size)};
        if (clamped.Empty()) continue;
        within.push_back(clamped);
        rows.insert(rows.end(), {clamped.min.y, clamped.max.y});
    }
    if (within.empty()) return {{{0, 0}, size}};
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // A band of rows at a time, between the edges of boxes: the spans of the band that no box covers, each joined to
    // the piece of the band below that has the same span.
    std::vector<PixelBox> pieces;
    std::vector<size_t> below, here;
    std::vector<std::pair<int, int>> covered;
    for (size_t band = 0; band + 1 < rows.size(); ++band) {
        const int bottom = rows[band], top = rows[band + 1];
        covered.clear();
        for (const PixelBox& box : within) {
            if (box.min.y <= bottom && box.max.y >= top) covered.emplace_back(box.min.x, box.max.x);
        }
        std::ranges::sort(covered);
        here.clear();
        int from = 0;
        const auto add = [&](int left, int right) {
            if (left >= right) return;
            const auto same = std::ranges::find_if(below, [&](size_t piece) {
                return pieces[piece].min.x == left && pieces[piece].max.x == right && pieces[piece].max.y == bottom;
            });
            if (same != below.end()) {
                pieces[*same].max.y = top;
                here.push_back(*same);
            } else {
                here.push_back(pieces.size());
                pieces.push_back({{left, bottom}, {right, top}});
            }
        };
        for (const auto& [left, right] : covered) {
            add(from, left);
            from = std::max(from, right);
        }
        add(from, size.x);
        std::swap(below, here);
    }
    return pieces;
}

void Graphics::Blit(Ref<Texture> source, RenderTexture& target) {
    Material copy;
    copy.lit = false;
    copy.blend = BlendMode::Replace;
    Blit(source, target, copy);
    target.premultiplied = source && source->premultiplied;
}

void Graphics::Blit(Ref<Texture> source, RenderTexture& target, const Material& material, int pass) {
    const PixelBox all{{0, 0}, target.Size()};
    Blit(std::move(source), target, material, pass, {&all, 1});
}

void Graphics::Blit(Ref<Texture> source, RenderTexture& target, const Material& material, int pass,
                    std::span<const PixelBox> boxes) {
    if (source == &target) throw ArgumentError("A texture cannot be blitted onto itself");
    const std::array<BatchVertex, 3> cover{{{{-1, -1, 0}, {0, 0}}, {{-1, 3, 0}, {0, 2}}, {{3, -1, 0}, {2, 0}}}};
    PropertyBlock overrides;
    if (source) overrides.SetTexture("_MainTex", source);
    Painter painter = BeginDrawing(target, pass);
    const auto describe = [&] { return "a blit, " + painter.DescribeApplied(); };
    const DrawStates::About about(describe);
    painter.Apply(material, overrides, 0);
    // Each box is the one triangle over the whole target, cut by the scissor, so that a pixel gets the same values
    // in a box as in a blit over all of it.
    for (const PixelBox& box : boxes) {
        const Vector2Int min = glm::clamp(box.min, Vector2Int(0), target.Size()),
                         max = glm::clamp(box.max, min, target.Size());
        if (glm::any(glm::equal(min, max))) continue;
        const bool whole = min == Vector2Int(0) && max == target.Size();
        if (!whole) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(min.x, min.y, max.x - min.x, max.y - min.y);
        }
        DrawBatch(cover, std::array{0u, 1u, 2u});
        if (!whole) glDisable(GL_SCISSOR_TEST);
    }
}

void Graphics::DrawRenderer(Renderer& renderer, RenderTexture& target, const Material& material, int pass) {
    DrawList list;
    list.Add(renderer, {}, &material);
    const auto describe = [] { return std::string("drawn by itself into a texture"); };
    const DrawStates::About about(describe);
    BeginDrawing(target, pass).Draw(material.IsTransparent() ? list.transparent : list.opaque);
}

}
