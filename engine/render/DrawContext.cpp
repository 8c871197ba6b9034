/*
 * Draws triangle batches and models over a target that already holds a picture. Models are
 * gathered into a DrawList, split into opaque and transparent, and go either straight onto the
 * target or into a ModelPicture's own texture, which a quad then shows. That texture is drawn
 * again when a PictureKey of words differs at all or when a pose has moved too far. On both paths
 * the opaque models come first, then the smoothing of their edges, then the transparent ones. The
 * clip outlives each call as scissor state, so drawing that disturbs the scissor sets it again.
 */
#include "engine/render/DrawContext.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/private/DrawStates.h"
#include "engine/render/private/GpuTexture.h"
#include "engine/render/private/Painter.h"
#include "engine/render/private/ScreenEffects.h"

#include <bit>

namespace Corvane::Engine {
namespace {

// Each corner is rounded and clamped by itself: within 0 to 100, a span of 10.4 to 20.6 becomes 10
// to 21, and one of -30 to -5 becomes 0 to 0. The larger corner is never below the smaller, so an
// inside-out rectangle comes out empty instead of with a negative size, which glScissor rejects.
PixelBox ToPixels(Rect rect, PixelBox within) {
    const auto snap = [&](Vector2 point) {
        return glm::clamp(Vector2Int(RoundToInt(point.x), RoundToInt(point.y)), within.min, within.max);
    };
    return {snap(rect.Min()), glm::max(snap(rect.Min()), snap(rect.Max()))};
}

void Confine(PixelBox box) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
}

/// The edge filter reads and writes a few pixels beyond what the models may cover.
constexpr int PictureMargin = 4;
/// A picture's buffers grow and shrink in steps of this many pixels, so that one being zoomed keeps them for a while.
constexpr int PictureStep = 32;

// The picture is shown pixel for pixel where it was drawn: the quad's corners are given in clip space, and the
// picture's place on the target in `s.params`.
constexpr const char* ShowPictureVertex = "v.clip = vec4(v.position.xy, 0.0, 1.0);";
constexpr const char* ShowPictureSurface = R"glsl(
    s.color = texelFetch(_Picture, ivec2(gl_FragCoord.xy - s.params.xy), 0) * s.vertexColor.a;
)glsl";

const Material& ShowPicture() {
    static AppStatic<Ref<Material>> material;
    if (!*material) {
        const Ref<Shader> shader = MakeAsset<Shader>(ShowPictureSurface, ShowPictureVertex);
        // Only a default: the picture itself comes through the overrides of each draw, so this one
        // material serves every ModelPicture unchanged.
        shader->textures["_Picture"] = Texture::White();
        *material = MakeAsset<Material>();
        (*material)->shader = shader;
        (*material)->lit = false;
        (*material)->blend = BlendMode::Premultiplied;
        (*material)->cull = CullMode::None;
        (*material)->depthTest = false;
    }
    return **material;
}

bool MovesWithTime(const Material& material) {
    return material.shader && material.shader->ReadsTime();
}

/// How far a model moves a pixel at most: the picture isn't drawn again for less, as a turntable that settles turns
/// by a little in every frame for a long while.
constexpr float PictureTolerance = 0.2f;

/// The farthest that anything within `bounds` moves on the screen between two poses of the same thing, in pixels. A
/// corner of the box moves farthest.
float MostMoved(const Matrix4& from, const Matrix4& to, const Bounds& bounds, const View& view) {
    // The bounds are in world space at the pose `to`, so `back` takes a corner to where the same
    // point of the model was at `from`. With `to` at x = 5 and `from` at x = 4, a corner at 5 goes
    // back to 4.
    const Matrix4 toClip = view.WorldToClip(), back = from * glm::inverse(to);
    const auto pixel = [&](Vector3 point) -> std::optional<Vector2> {
        const Vector4 clip = toClip * Vector4(point, 1);
        // A point level with the eye or behind it has no place on the screen. The caller then gets
        // Infinity, which is above any tolerance and forces a redraw.
        if (clip.w <= 0) return std::nullopt;
        return (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(view.pixels);
    };
    float most = 0;
    for (const Vector3& corner : Corners(bounds)) {
        const std::optional<Vector2> now = pixel(corner), then = pixel(TransformPoint(back, corner));
        if (!now || !then) return Infinity;
        most = std::max(most, Distance(*now, *then));
    }
    return most;
}

/// Everything that a picture of models looks like but their poses, as words to compare with the next frame's.
class PictureKey {
public:
    std::vector<uint32_t> words;
    /// Something that it can't tell the change of, such as a texture that a camera draws into, or one with pixels still
    /// to upload.
    bool uncertain = false;

    void Add(uint32_t word) { words.push_back(word); }
    void Add(uint64_t value) {
        Add(uint32_t(value));
        Add(uint32_t(value >> 32));
    }
    // Compares bits, not values: 0 and -0 count as different, and a NaN equals itself if its bits
    // are the same.
    void Add(float value) { Add(std::bit_cast<uint32_t>(value)); }
    void Add(const void* pointer) { Add(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }
    void Add(Vector4 value) {
        for (int i = 0; i < 4; ++i) Add(value[i]);
    }

    void Add(const Texture* texture) {
        Add(static_cast<const void*>(texture));
        if (texture && (dynamic_cast<const RenderTexture*>(texture) || !texture->IsOnGraphicsCard())) uncertain = true;
    }

    void Add(const PropertyBlock& block) {
        Add(uint32_t(block.Entries().size()));
        for (const PropertyBlock::Entry& entry : block.Entries()) {
            // The clock changes in every frame, and what reads it is never kept.
            if (entry.name == ShaderProperty("_Time") || entry.name == ShaderProperty("_UnscaledTime")) continue;
            Add(entry.name.hash);
            Add(entry.value);
            // The length goes before the values, so that arrays split differently between entries
            // don't give the same words.
            Add(uint32_t(entry.array.size()));
            for (const Vector4& value : entry.array) Add(value);
            Add(entry.texture.Get());
        }
    }

    void Add(const Material& material) {
        Add(static_cast<const void*>(&material));
        Add(static_cast<const void*>(material.shader.Get()));
        // Each setting has its own bits: lit at 0, blend from 1, cull from 8, depthTest at 12. Lit
        // with blend 2, cull 1 and the depth test gives 1 + 4 + 256 + 4096 = 4357. A blend value
        // has to stay below 128 to keep clear of cull.
        Add(uint32_t(material.lit) | uint32_t(material.blend) << 1 | uint32_t(material.cull) << 8 |
            uint32_t(material.depthTest) << 12);
        Add(uint32_t(material.order));
        uint32_t keywords = 0;
        // One bit for each keyword. The loop ends at 32 because a wider shift of a 32-bit word is
        // undefined.
        for (size_t i = 0; material.shader && i < material.shader->keywords.size() && i < 32; ++i)
            keywords |= uint32_t(material.HasKeyword(material.shader->keywords[i])) << i;
        Add(keywords);
        // The cast picks the overload for the properties; without it this method would call itself
        // without end.
        Add(static_cast<const PropertyBlock&>(material));
    }

    // The pose is left out on purpose, as it is compared with a tolerance elsewhere. The mesh and
    // material must not be null.
    void Add(const DrawItem& item) {
        Add(static_cast<const void*>(item.mesh));
        Add(item.mesh->serial);
        Add(item.range.firstIndex);
        Add(item.range.indexCount);
        Add(*item.material);
        if (item.overrides) Add(*item.overrides);
        Add(item.instance.tint.ToVector());
        Add(uint32_t(item.instance.IsMirrored()));
    }
};

}

struct ModelPicture::Buffers {
    Ref<RenderTexture> picture;
    Framebuffer scratch;
    /// Each model's pose as it was drawn, and where the picture lies on the target.
    std::vector<Matrix4> poses;
    Vector2Int min, max;
};

// Defined here, like the destructor, because the unique_ptr needs the complete Buffers to delete
// it.
ModelPicture::ModelPicture() = default;

ModelPicture::ModelPicture(const ModelPicture&) {}

// Dropping the buffers makes the next draw start afresh, while the count of redraws goes on from
// where it was.
ModelPicture& ModelPicture::operator=(const ModelPicture& other) {
    if (this != &other) {
        buffers.reset();
        drawnFrom.clear();
    }
    return *this;
}

ModelPicture::~ModelPicture() = default;

const View& DrawContext::GetView() const {
    return painter.view;
}

void DrawContext::DrawTriangles(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices,
                                const Material& material, const PropertyBlock& overrides) {
    // Has to come before the search for the largest index, which is undefined for an empty range.
    if (indices.empty()) return;
    if (std::ranges::max(indices) >= vertices.size()) throw ArgumentError("An index is beyond the batch's vertices");
    const auto describe = [&] { return "triangles of the interface, " + painter.DescribeApplied(); };
    const DrawStates::About about(describe);
    painter.Apply(material, overrides, {});
    DrawBatch(vertices, indices);
    painter.Count(indices.size());
}

void DrawContext::DrawRenderers(std::span<const Ref<Renderer>> renderers, float alpha) {
    DrawList list;
    for (const auto& renderer : renderers) {
        if (renderer) list.Add(*renderer, painter.view);
    }
    list.Sort();
    DrawGathered(list, alpha);
}

void DrawContext::DrawRenderers(std::span<const Ref<Renderer>> renderers, float alpha, ModelPicture& picture) {
    DrawList list;
    for (const auto& renderer : renderers) {
        if (renderer) list.Add(*renderer, painter.view);
    }
    list.Sort();
    DrawGathered(list, alpha, picture);
}

void DrawContext::DrawGathered(DrawList& list, float alpha, ModelPicture& picture) {
    // Leaves the picture as it is, so models that fade out and in again unchanged needn't be
    // redrawn.
    if (alpha <= 0 || (list.opaque.empty() && list.transparent.empty())) return;
    const auto movesWithTime = [](const DrawItem& item) { return MovesWithTime(*item.material); };
    if (std::ranges::any_of(list.opaque, movesWithTime) || std::ranges::any_of(list.transparent, movesWithTime)) {
        // A new key always holds at least the target's size, so it never equals an empty one: the
        // picture is redrawn once nothing moves with time.
        picture.drawnFrom.clear();
        return DrawGathered(list, alpha);
    }

    std::vector<DrawItem> all = list.opaque;
    all.insert(all.end(), list.transparent.begin(), list.transparent.end());
    const PixelBox whole{{}, target.Size()};
    const Rect covered = Coverage(all, painter.view);
    const PixelBox box =
        ToPixels(Rect::FromMinMax(covered.Min() - float(PictureMargin), covered.Max() + float(PictureMargin)), whole);
    if (box.Empty()) return;

    PictureKey key;
    key.Add(uint32_t(target.Size().x));
    key.Add(uint32_t(target.Size().y));
    key.Add(painter.values);
    key.Add(painter.sharedFeatures);
    key.Add(uint32_t(painter.shadowMap));
    key.Add(ShaderGlobals());
    // Marks where the opaque items end in the joined list, so an item that changes sides changes
    // the key.
    key.Add(uint32_t(list.opaque.size()));
    for (const DrawItem& item : all) key.Add(item);

    if (!picture.buffers) picture.buffers = std::make_unique<ModelPicture::Buffers>();
    ModelPicture::Buffers& buffers = *picture.buffers;
    // Poses are compared with those last drawn, not with the last frame's, so slow drift adds up:
    // at 0.05 pixels a frame, the fifth frame reaches 0.25 and redraws. The check of the sizes
    // also keeps the index into the old poses in range.
    const auto holdsStill = [&] {
        if (buffers.poses.size() != all.size()) return false;
        for (size_t i = 0; i < all.size(); ++i) {
            if (MostMoved(buffers.poses[i], all[i].instance.ToWorld(), all[i].bounds, painter.view) > PictureTolerance)
                return false;
        }
        return true;
    };
    if (key.uncertain || !buffers.picture || key.words != picture.drawnFrom || !holdsStill()) {
        const FrameSection section("drawing a model picture");
        const Vector2Int size = box.max - box.min;
        // Rounds up to whole steps before the call: 100 pixels become (100 + 31) / 32 * 32 = 128,
        // while 96 stay 96.
        const Vector2Int room = DrawStates::OffPowersOfTwo((size + PictureStep - 1) / PictureStep * PictureStep);
        if (!buffers.picture || buffers.picture->Size() != room) {
            buffers.picture = MakeAsset<RenderTexture>(room);
            buffers.picture->premultiplied = true;
        }
        const Framebuffer& drawn = GpuTexture::TargetOf(*buffers.picture);
        // The picture's pixels are those of the box on the target: the view stays the target's, moved along.
        const auto aim = [&] { glViewport(-box.min.x, -box.min.y, target.Size().x, target.Size().y); };
        drawn.Clear({});
        // With box.min at (96, 40), the target's pixel (96, 40) lands on the picture's texel (0,
        // 0).
        aim();
        // Drawn without `alpha`, which only the quad applies, so a fade never causes a redraw.
        painter.Draw(list.opaque);
        if (!list.opaque.empty()) {
            const PixelBox solid = ToPixels(Coverage(list.opaque, painter.view), box);
            if (!solid.Empty()) {
                Singleton<ScreenEffects>().SmoothEdges(drawn, solid.min - box.min, solid.max - box.min,
                                                       &buffers.scratch);
                // Set again so that the transparent models line up with the opaque ones, whatever
                // viewport the smoothing left.
                aim();
            }
        }
        painter.Draw(list.transparent);
        target.Bind();
        SetClip(clip);
        // An uncertain key is not kept, so no later frame can match it.
        picture.drawnFrom = key.uncertain ? std::vector<uint32_t>() : std::move(key.words);
        buffers.poses.clear();
        for (const DrawItem& item : all) buffers.poses.push_back(item.instance.ToWorld());
        buffers.min = box.min;
        buffers.max = box.max;
        ++picture.redraws;
    }

    const Vector2 toClip = 2.0f / Vector2(target.Size());
    // Uses the box from when the picture was drawn, not this frame's, as the two may differ while
    // the poses are within tolerance. On a target 800 wide, pixel 200 becomes 200 * 2 / 800 - 1 =
    // -0.5.
    const Vector2 low = Vector2(buffers.min) * toClip - 1.0f, high = Vector2(buffers.max) * toClip - 1.0f;
    const Color32 fade = Color32::From(Color(1, 1, 1, alpha));
    const Vector4 place(Vector2(buffers.min), 0, 0);
    const std::array<BatchVertex, 4> corners{{{{low.x, low.y, 0}, {}, fade, place},
                                              {{low.x, high.y, 0}, {}, fade, place},
                                              {{high.x, high.y, 0}, {}, fade, place},
                                              {{high.x, low.y, 0}, {}, fade, place}}};
    PropertyBlock inputs;
    inputs.SetTexture("_Picture", buffers.picture);
    DrawTriangles(corners, std::array{0u, 1u, 2u, 2u, 3u, 0u}, ShowPicture(), inputs);
}

void DrawContext::DrawGathered(DrawList& list, float alpha) {
    if (alpha <= 0 || (list.opaque.empty() && list.transparent.empty())) return;

    const PixelBox whole{{}, target.Size()};
    const PixelBox solid = list.opaque.empty()
                               ? PixelBox()
                               : ToPixels(Coverage(list.opaque, painter.view), clip ? ToPixels(*clip, whole) : whole);
    // glClear obeys the depth mask and the scissor, so both are set first to clear the whole depth
    // buffer. Without the clear, what was drawn before could hide these models.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!solid.Empty()) {
        SetClip(clip);
        painter.Draw(list.opaque, alpha);
        Singleton<ScreenEffects>().SmoothEdges(target, solid.min, solid.max);
    }
    // Needed even when no opaque model was drawn, as the scissor was turned off for the clear.
    SetClip(clip);
    painter.Draw(list.transparent, alpha);
}

// Keeps the rectangle unrounded, so that it can be applied again after other drawing. An empty
// rectangle hides everything, while none lifts the clip.
void DrawContext::SetClip(std::optional<Rect> pixels) {
    clip = pixels;
    if (clip)
        Confine(ToPixels(*clip, {{}, target.Size()}));
    else
        glDisable(GL_SCISSOR_TEST);
}

}
