#include "engine/render/private/CameraPass.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/private/DrawStates.h"
#include "engine/render/private/GpuTexture.h"

#include <bit>

namespace Corvane::Engine {
namespace {

Color ContactColor(float strength) {
    const ShaderProperty name = "Environment_AOColor";
    return (ShaderGlobals().Has(name) ? ShaderGlobals() : StandardShaderValues()).GetColor(name).WithAlpha(strength);
}

void SetFog(Painter& painter, const Camera& camera) {
    const RenderSettings& settings = Graphics::Settings();
    if (!settings.fog || settings.fogDensity <= 0) return;
    painter.sharedFeatures |= Fog;
    painter.values.SetFloat("uFogDensity", settings.fogDensity);
    painter.values.SetColor("uFogColor", ShaderGlobals().GetTexture("Fog_Map") ? Color::White : camera.background);
}

/// Drawn in place of a renderer that draws nothing yet.
Ref<Mesh> StandIn() {
    static AppStatic<Ref<Mesh>> square;
    if (!*square) *square = MakeAsset<Mesh>(MeshData::Quad());
    return *square;
}

/// A small size whose sides are powers of two where those of `real` are, which the rasteriser treats alike.
Vector2Int ShapedLike(Vector2Int real) {
    const auto side = [](int length) { return std::has_single_bit(unsigned(std::max(length, 1))) ? 64 : 60; };
    return {side(real.x), side(real.y)};
}

/// The plain surface, for what drawing ahead adds of its own.
const Material& Opaque() {
    static AppStatic<Ref<Material>> material;
    if (!*material) *material = MakeAsset<Material>();
    return **material;
}

/// Drawn over what is drawn ahead, so that its picture is finished as one is beneath what can be seen through.
const Material& SeeThrough() {
    static AppStatic<Ref<Material>> material;
    if (!*material) {
        *material = MakeAsset<Material>();
        (*material)->blend = BlendMode::Alpha;
        (*material)->SetColor("_BaseColor", Color(1, 1, 1, 0.5f));
    }
    return **material;
}

/// Each renderer moved to where the view sees it whole, in `replacement` if there is one, and one that draws nothing
/// yet, such as particles before they are emitted, as a small square with its materials; a sprite renderer that shows
/// no sprite yet, with each of `pictures`.
void Gather(DrawList& list, const View& view, std::span<const Ref<Renderer>> renderers, const Material* replacement,
            std::span<const Ref<Texture>> pictures) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) continue;
        Renderer::Shape shape = renderer->GetShape(view);
        const auto* const sprite = dynamic_cast<const SpriteRenderer*>(renderer.Get());
        const bool given = sprite && !shape.mesh && !pictures.empty();
        if (!shape.mesh || shape.mesh->Data().indices.empty()) shape = {StandIn(), Matrix4()};
        // In front of the camera, far enough to be seen whole; things may overlap, as a hidden draw costs as much to
        // prepare.
        const Bounds bounds = shape.mesh->LocalBounds().Transformed(shape.toWorld);
        const float radius = std::max(Length(bounds.Extents()), 1e-3f);
        const float distance =
            view.nearClip +
            (view.orthographic ? radius : radius / std::max(std::min(view.halfSize.x, view.halfSize.y), 0.05f));
        const Vector3 center = view.position + view.forward * std::min(distance, view.farClip * 0.5f);
        shape.toWorld = ComposeMatrix(center - bounds.center, Quaternion(), Vector3(1)) * shape.toWorld;
        if (!given) {
            list.Add(*renderer, shape, view, replacement);
            continue;
        }
        for (const Ref<Texture>& picture : pictures) {
            PropertyBlock shown;
            shown.SetTexture("_MainTex", picture);
            list.Add(*renderer, shape, view, replacement, &shown);
        }
    }
    if (renderers.empty() || !renderers.front() || !list.transparent.empty()) return;
    const Matrix4 ahead =
        ComposeMatrix(view.position + view.forward * (view.nearClip + 1), Quaternion(), Vector3(0.2f));
    list.Add(*renderers.front(), {StandIn(), ahead}, view, &SeeThrough());
}

/// Play draws a scene with its shadows, which something in it casts, so what is drawn ahead of it is drawn with them
/// too, even a group of which nothing casts one: beneath a small caster of its own, or it would be prepared for a way
/// that play never draws it and not for the way it does.
void AddCaster(DrawList& list, const View& view, std::span<const Ref<Renderer>> renderers) {
    if (!list.casters.empty() || renderers.empty() || !renderers.front()) return;
    for (const auto* items : {&list.opaque, &list.transparent}) {
        const auto receiver = std::ranges::find_if(
            *items, [](const DrawItem& item) { return item.receivesShadows && item.material->lit; });
        if (receiver == items->end()) continue;
        const size_t before = list.opaque.size();
        list.Add(*renderers.front(), {StandIn(), ComposeMatrix(receiver->bounds.center, Quaternion(), Vector3(0.2f))},
                 view, &Opaque());
        if (list.opaque.size() > before) list.casters.push_back(list.opaque.back());
        return;
    }
}

/// The boxes of the scene's pixels beneath `hidden`, boxes of the target's, that need not be lit: each is kept clear
/// of the pixels that show by as far as the contact search, its blur and the edge filter read, so that none of those
/// changes for what is put in front there.
std::vector<PixelBox> SceneBeneath(std::span<const PixelBox> hidden, Vector2Int target, Vector2Int scene) {
    // The search reaches up to 7 % of the picture's height, from a pixel of its smaller picture; the blur two of those
    // pixels further, a filtered read of them one more; and the edge filter three of the scene's.
    const int contactPixel = (scene.y + ContactRows - 1) / ContactRows;
    const int reach = int(std::ceil(0.07f * float(scene.y))) + 3 + 5 * contactPixel + 3;
    const Vector2 toScene = Vector2(scene) / Vector2(target);
    std::vector<PixelBox> boxes;
    for (const PixelBox& box : hidden) {
        const PixelBox inScene{glm::max(Vector2Int(glm::ceil(Vector2(box.min) * toScene)) + reach, Vector2Int(0)),
                               glm::min(Vector2Int(glm::floor(Vector2(box.max) * toScene)) - reach, scene)};
        if (!inScene.Empty()) boxes.push_back(inScene);
    }
    return boxes;
}

/// The opaque things that may cover some of the rows, in their order. A shape that a shader changes may leave its
/// bounds.
std::vector<DrawItem> InRows(std::span<const DrawItem> items, const View& view, float bottom, float top) {
    std::vector<DrawItem> seen;
    for (const DrawItem& item : items) {
        const Rect covered = Coverage({&item, 1}, view);
        if (!item.wholeSubMesh || (covered.Max().y >= bottom && covered.Min().y <= top)) seen.push_back(item);
    }
    return seen;
}

}

void CameraPass::Run(Camera& camera, const Framebuffer& target, float scale, PictureBand band,
                     std::span<const PixelBox> hidden) {
    std::vector<Ref<Renderer>> renderers;
    for (const auto& renderer : Renderer::All()) {
        if (camera.cullingMask.Contains(renderer->Owner()->Layer()) && !renderer->IsExcluded())
            renderers.push_back(renderer);
    }
    if (!camera.overlay) {
        if (!camera.pass) camera.pass = std::make_unique<CameraPass>();
        camera.pass->DrawScene(
            camera,
            [&](DrawList& list, const View& view) {
                for (const auto& renderer : renderers) list.Add(*renderer, view);
            },
            target, scale, band, hidden);
    }
    if (!band.IsLast()) return;

    Painter painter(camera.GetView(target.Size()));
    if (camera.light) painter.SetLight(*camera.light, camera.light->Owner()->Forward());
    DrawContext context(painter, target);
    target.Bind();
    if (camera.overlay) context.DrawRenderers(renderers);
    camera.onOverlay(context);
}

void DrawingAhead::Draw(std::span<const Ref<Renderer>> renderers, const Material* replacement, bool asWidgets) {
    if (renderers.empty()) return;
    const FrameSection section("drawing ahead");
    const DrawStates::Ahead ahead;
    const Ref<Camera> main = Camera::Main();
    for (const Ref<Camera>& camera : Camera::All()) {
        // Of those that draw into no texture, only the main camera and the overlays reach the screen.
        if (!camera->targetTexture && !camera->overlay && camera != main) continue;
        std::vector<Ref<Renderer>> seen, widgets;
        for (const Ref<Renderer>& renderer : renderers) {
            if (!renderer) continue;
            if (asWidgets ? camera == main : camera->cullingMask.Contains(renderer->Owner()->Layer()))
                (asWidgets || renderer->IsExcluded() ? widgets : seen).push_back(renderer);
        }
        const Ref<RenderTexture> texture = camera->targetTexture;
        // What a camera draws into a texture reaches it in the texture's format; the rest reaches the screen's.
        const GLenum format = texture ? GpuTexture::FormatOf(*texture) : GL_RGBA8;
        const Vector2Int size = ShapedLike(camera->PixelSize());
        const Kind kind{format, size.x, size.y};
        Framebuffer& target = targets[kind];
        target.Require({.size = size, .color = format});
        if (!camera->overlay && !seen.empty()) {
            const float scale = texture ? 1 : Clamp(Graphics::Settings().renderScale, 0.25f, 1);
            CameraPass& pass = passes[kind];
            pass.shadows.castsEveryWay = true;
            pass.DrawScene(*camera,
                           [&](DrawList& list, const View& view) {
                               Gather(list, view, seen, replacement, pictures);
                               AddCaster(list, view, seen);
                           },
                           target, scale, {});
            if (camera == main) pass.DrawHidingAhead(target, scale);
        }
        // Widgets draw models over the screen in the light of the main camera, faded as they come and go; an overlay
        // camera draws its own likewise.
        if (camera->overlay) widgets.insert(widgets.end(), seen.begin(), seen.end());
        if (widgets.empty() || texture) continue;
        Painter painter(camera->GetView(size));
        if (camera->light) painter.SetLight(*camera->light, camera->light->Owner()->Forward());
        DrawContext context(painter, target);
        target.Bind();
        for (const float alpha : {1.0f, 0.5f}) {
            DrawList list;
            Gather(list, painter.view, widgets, replacement, pictures);
            list.Sort();
            context.DrawGathered(list, alpha);
        }
        // And through a picture of their own, as a widget that keeps one shows them.
        DrawList list;
        Gather(list, painter.view, widgets, replacement, pictures);
        list.Sort();
        ModelPicture picture;
        context.DrawGathered(list, 0.5f, picture);
    }
}

void DrawingAhead::DrawAsInterface(FunctionRef<void(DrawContext&)> draw) {
    const FrameSection section("drawing ahead");
    const DrawStates::Ahead ahead;
    const Ref<Camera> main = Camera::Main();
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera->targetTexture || (!camera->overlay && camera != main)) continue;
        const Vector2Int size = ShapedLike(camera->PixelSize());
        Framebuffer& target = targets[{GL_RGBA8, size.x, size.y}];
        target.Require({.size = size, .color = GL_RGBA8});
        // What the interface draws may hide some of the main camera's picture, which then is not lit there.
        if (camera == main)
            passes[{GL_RGBA8, size.x, size.y}].DrawHidingAhead(target,
                                                               Clamp(Graphics::Settings().renderScale, 0.25f, 1));
        Painter painter(camera->GetView(size));
        DrawContext context(painter, target);
        target.Bind();
        draw(context);
    }
}

void CameraPass::DrawHidingAhead(const Framebuffer& target, float scale) {
    RequireScene(target, scale);
    Singleton<ScreenEffects>().SetDepth(scene, std::array{PixelBox{{0, 0}, {1, 1}}}, 1);
}

int CameraPass::RequireScene(const Framebuffer& target, float scale) {
    const Gpu& gpu = Gpu::Get();
    const int samples = gpu.isSoftware && !Graphics::Settings().alwaysMultisample ? 0 : std::min(gpu.maxSamples, 4);
    // At the target's own size the picture is copied pixel for pixel. Scaled, its size changes with the render scale,
    // and is kept to one kind for the rasteriser.
    const Vector2Int size = glm::max(Vector2Int(Vector2(target.Size()) * scale + 0.5f), 1);
    scene.Require({.size = size == target.Size() ? size : DrawStates::OffPowersOfTwo(size), .samples = samples});
    return samples;
}

void CameraPass::DrawScene(const Camera& camera, FunctionRef<void(DrawList&, const View&)> gather,
                           const Framebuffer& target, float scale, PictureBand band, std::span<const PixelBox> hidden) {
    Painter painter(camera.GetView(target.Size()));
    DrawList list;
    if (band.index == 0) pictureFrame = Time::FrameCount();
    if (band.count > 1) list.copiesTakenBy = pictureFrame;
    {
        const FrameSection section("draw list");
        gather(list, painter.view);
        list.Sort();
    }

    const Ref<Light> light = camera.light ? camera.light : Light::Current();
    const Lighting lighting = light ? Lighting(*light) : Lighting();
    const Vector3 direction = light ? light->Owner()->Forward() : Painter::DefaultLightDirection(painter.view);
    painter.SetLight(lighting, direction);
    SetFog(painter, camera);
    if (lighting.shadowStrength > 0) {
        // A picture drawn over frames has the shadows of its first call's moment, so that its bands agree, and the
        // later calls don't draw the casters again.
        if (band.index > 0)
            shadows.Reuse(painter);
        else
            shadows.Update(list, direction, lighting.shadowSoftness, painter);
    }
    if (band.DrawsShadowsOnly()) return;

    const int samples = RequireScene(target, scale);
    const Color background = camera.background;
    auto& effects = Singleton<ScreenEffects>();
    const std::span<const PixelBox> finishesAround = band.count == 1 ? hidden : std::span<const PixelBox>();
    if (band.count == 1) {
        const FrameSection section("opaque");
        scene.Clear({Vector3(background.ToVector()) * background.a, background.a});
        // What will be hidden is put in front of everything, so that the rasteriser lights nothing there. A box too
        // small for that still sets the depth where it already is, so that the state is one that was met before.
        if (!hidden.empty()) {
            const std::vector<PixelBox> beneath = SceneBeneath(hidden, target.Size(), scene.Size());
            if (!beneath.empty())
                effects.SetDepth(scene, beneath, 0);
            else
                effects.SetDepth(scene, std::array{PixelBox{{0, 0}, {1, 1}}}, 1);
        }
        painter.Draw(list.opaque);
    } else {
        // The opaque things are drawn a band of rows at a time into the kept picture; then the contacts are found all
        // over it, and the last band finishes it. Each costs about as much as a band.
        if (band.index == band.FirstOfRows())
            scene.Clear({Vector3(background.ToVector()) * background.a, background.a});
        if (band.index < band.FindsContacts()) {
            scene.Bind();
            const int rows = scene.Size().y, drawing = band.RowCalls(), index = band.index - band.FirstOfRows();
            const int bottom = rows * index / drawing, top = rows * (index + 1) / drawing;
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, bottom, scene.Size().x, top - bottom);
            const float toView = float(painter.view.pixels.y) / float(rows);
            painter.Draw(InRows(list.opaque, painter.view, float(bottom) * toView, float(top) * toView));
            glDisable(GL_SCISSOR_TEST);
            return;
        }
    }
    const bool touches = lighting.contactStrength > 0 && lighting.contactRadius > 0 && !list.opaque.empty();
    if (touches && band.index == band.FindsContacts()) {
        const FrameSection section("contact shadows");
        effects.FindContacts(scene, contacts, painter.view, lighting.contactRadius);
    }
    if (!band.IsLast()) return;
    std::optional<ContactTint> tint;
    if (touches) {
        tint.emplace(contacts, ContactColor(lighting.contactStrength));
        // The picture is tinted as it is finished, save where something see-through will cover the contacts.
        if (!list.transparent.empty()) {
            const Rect covered = Coverage(list.transparent, painter.view);
            const Vector2 toScene = Vector2(scene.Size()) / Vector2(painter.view.pixels);
            const Vector2Int min = glm::clamp(Vector2Int(glm::floor(covered.Min() * toScene)), Vector2Int(0),
                                              scene.Size()),
                             max = glm::clamp(Vector2Int(glm::ceil(covered.Max() * toScene)), min, scene.Size());
            if (glm::all(glm::lessThan(min, max))) {
                effects.ApplyContacts(scene, contacts, tint->tint, min, max);
                tint->appliedMin = Vector2(min) / Vector2(scene.Size());
                tint->appliedMax = Vector2(max) / Vector2(scene.Size());
                // Rain or a veil over all of the picture leaves nothing for the finish to tint.
                if (min == Vector2Int(0) && max == scene.Size()) tint.reset();
            }
        }
    }
    {
        const FrameSection transparent("transparent");
        painter.Draw(list.transparent);
    }
    const FrameSection finish("finish");
    effects.Finish(scene, target, samples == 0, camera.vignette, tint ? &*tint : nullptr, finishesAround);
}

}
