/*
 * Turns a canvas's hierarchy into draw calls, as few as its order allows. Paint walks the
 * components and the Add methods gather quads or models, while Clip and Flush send off what is
 * pending whenever the next item cannot join it. At most one of the two batches, quads or models,
 * holds anything at a time, which keeps the hierarchy's order on the screen. DrawAhead stands
 * apart from this and draws sample quads with the same two materials.
 */
#include "engine/ui/canvas/CanvasPainter.h"

#include "engine/core/AppStatic.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/canvas/CachedModels.h"
#include "engine/ui/graphics/Graphic.h"

namespace Corvane::Engine {
namespace {

constexpr float Invisible = 0.002f;

// Add packs a vertex's saturation, edge and softness into x, y and z of params. A saturation of 1
// leaves the colour alone and 0 turns it grey, so that pure red becomes 0.3 in each channel.
constexpr const char* Desaturate = R"glsl(
    s.color.rgb = mix(vec3(dot(s.color.rgb, vec3(0.3, 0.59, 0.11))), s.color.rgb, s.params.x);
)glsl";

// The ink fades over one pixel, or over its softness if that is more.
constexpr const char* InkFromField = R"glsl(
    float level = texture(_Field, s.uv).r;
    float fade = max(length(vec2(dFdx(level), dFdy(level))) * 1.1, s.params.z) + 0.002;
    s.color.a *= clamp((level - s.params.y) / fade + 0.5, 0.0, 1.0);
)glsl";

Ref<Material> MakeMaterial(Ref<Shader> shader) {
    const Ref<Material> material = MakeAsset<Material>();
    material->shader = std::move(shader);
    material->lit = false;
    material->blend = BlendMode::Alpha;
    // Both sides are drawn, so an object mirrored by a negative scale still shows. Without a depth
    // test the order of drawing alone decides what is in front.
    material->cull = CullMode::None;
    material->depthTest = false;
    return material;
}

struct UiMaterials {
    // The members below are initialized before this body runs, so the text material already exists
    // here.
    UiMaterials() { text->shader->textures["_Field"] = Texture::White(); }

    Ref<Material> image = MakeMaterial(MakeAsset<Shader>(Desaturate));
    // The field sets only the alpha, where a level equal to the vertex's edge gives half cover.
    // The greying then works on the colour.
    Ref<Material> text = MakeMaterial(MakeAsset<Shader>(std::string(InkFromField) + Desaturate));
};

}

void CanvasPainter::Paint(const SceneObject& root) {
    WalkCanvas(root, [this](Component& component, const InheritedState& state) {
        if (state.alpha < Invisible || (state.clip && state.clip->width * state.clip->height <= 0)) return;
        if (auto* graphic = dynamic_cast<Graphic*>(&component)) {
            Add(*graphic, state);
        } else if (!drawsModels) {
            // A canvas in the world leaves its models to the scene, which has not been told to
            // exclude them.
            return;
        } else if (auto* cached = dynamic_cast<CachedModels*>(&component)) {
            // Draws the models at and below this object at once, so the next branch passes them by
            // when the walk reaches them.
            Add(*cached, state);
        } else if (auto* renderer = dynamic_cast<Renderer*>(&component); renderer && !state.cachedModels) {
            Add(*renderer, state);
        }
    });
    // The last batch is still pending. Clip alone would not send it when no clip is set, since it
    // returns early if nothing changes.
    Flush();
    Clip(std::nullopt);
}

void CanvasPainter::DrawAhead(std::span<const Ref<Texture>> pictures) {
    std::vector<Ref<Texture>> all(pictures.begin(), pictures.end());
    all.push_back(Texture::White());
    const std::vector<Ref<Texture>> shown = Graphics::KindsOfPicture(all);
    Graphics::DrawAheadAsInterface([&](DrawContext& context) {
        const View& view = context.GetView();
        // One unit beyond the near plane, so that the quad is not clipped away.
        const Vector3 middle = view.position + view.forward * (view.nearClip + 1);
        const Vector3 right = view.right * 0.1f, up = view.up * 0.1f;
        const std::array<BatchVertex, 4> corners{{{middle - right - up, {0, 0}},
                                                  {middle - right + up, {0, 1}},
                                                  {middle + right + up, {1, 1}},
                                                  {middle + right - up, {1, 0}}}};
        // An image may show its picture as it is, or as the ink of a distance field in its red, as text is drawn.
        const UiMaterials& materials = Singleton<UiMaterials>();
        for (const Ref<Texture>& picture : shown) {
            for (const auto& [material, input] :
                 {std::pair{materials.image.Get(), "_MainTex"}, std::pair{materials.text.Get(), "_Field"}}) {
                PropertyBlock inputs;
                inputs.SetTexture(input, picture);
                context.DrawTriangles(corners, std::array{0u, 1u, 2u, 2u, 3u, 0u}, *material, inputs);
            }
        }
    });
}

void CanvasPainter::Add(Graphic& graphic, const InheritedState& state) {
    if (graphic.Alpha() < Invisible) return;
    mesh.quads.clear();
    graphic.BuildMesh(mesh, graphic.GetRectTransform()->GetRect());

    const Matrix4& toWorld = graphic.Owner()->LocalToWorld();
    for (const UiMesh::Quad& quad : mesh.quads) {
        // This has to come before the new texture and kind are stored, because Flush draws what
        // was gathered with the old ones.
        if (!models.empty() || quad.texture != texture || quad.isDistanceField != isDistanceField) Flush();
        Clip(state.clip);
        texture = quad.texture;
        isDistanceField = quad.isDistanceField;

        // Counted from the vertices already there, before this quad's four are added: the second
        // quad of a batch gets 4, 5, 6, 6, 7, 4.
        for (const uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(uint32_t(vertices.size()) + corner);
        for (const UiVertex& vertex : quad.corners) {
            // Corners go into world space here, so quads of differently placed objects can share a
            // batch. A vertex alpha of 0.5 under groups that make 0.5 ends as 0.25.
            vertices.push_back({TransformPoint(toWorld, {vertex.position, 0}),
                                vertex.uv,
                                Color32::From(vertex.color.WithAlpha(vertex.color.a * state.alpha)),
                                {vertex.saturation, vertex.edge, vertex.softness, 0}});
        }
    }
}

void CanvasPainter::Add(Renderer& renderer, const InheritedState& state) {
    // One call draws all gathered models with a single alpha, so a different alpha needs a new
    // batch.
    if (!indices.empty() || state.alpha != modelAlpha) Flush();
    Clip(state.clip);
    modelAlpha = state.alpha;
    models.push_back(&renderer);
}

void CanvasPainter::Add(CachedModels& cached, const InheritedState& state) {
    // The picture is drawn right away, so everything that lies behind it has to be sent first.
    Flush();
    Clip(state.clip);
    std::vector<Ref<Renderer>> renderers;
    WalkCanvas(
        *cached.Owner(),
        [&](Component& component, const InheritedState& inner) {
            if (inner.alpha < Invisible || (inner.clip && inner.clip->width * inner.clip->height <= 0)) return;
            if (auto* renderer = dynamic_cast<Renderer*>(&component)) renderers.push_back(renderer);
        },
        state);
    // The states met inside only decide which models are left out. The picture as a whole fades
    // with the alpha of the object that holds the component.
    if (!renderers.empty()) context.DrawRenderers(renderers, state.alpha, cached.picture);
}

void CanvasPainter::Clip(const std::optional<Rect>& pixels) {
    if (pixels == clip) return;
    // What was gathered belongs under the old clip.
    Flush();
    clip = pixels;
    // Clips are in screen pixels, while the target may have another size. With a screen 1080 wide
    // and a target of 540, an edge at 200 moves to 100.
    const Vector2 scale = Vector2(context.GetView().pixels) / screenSize;
    context.SetClip(clip ? std::optional(Rect::FromMinMax(clip->Min() * scale, clip->Max() * scale)) : std::nullopt);
}

// Does nothing when nothing is pending, so it can be called freely. A quad without a texture is
// drawn with white, which leaves its vertex colour as it is.
void CanvasPainter::Flush() {
    if (!models.empty()) context.DrawRenderers(models, modelAlpha);
    if (!indices.empty()) {
        const UiMaterials& materials = Singleton<UiMaterials>();
        PropertyBlock inputs;
        inputs.SetTexture(isDistanceField ? "_Field" : "_MainTex", texture ? texture : Texture::White());
        context.DrawTriangles(vertices, indices, isDistanceField ? *materials.text : *materials.image, inputs);
    }
    models.clear();
    vertices.clear();
    indices.clear();
}

}
