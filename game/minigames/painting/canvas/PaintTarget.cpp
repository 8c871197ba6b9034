/*
 * Turns points hit in the world into splats on a four-channel mask that the renderer's materials
 * show. PaintObject queues a splat with a matrix from mesh space to splat space; OnUpdate, and the
 * methods here that read the paint, empty the queue through DrawQueue, which has PaintSplats draw
 * a batch at a time. A batch reads one of two masks and writes the other, and evenFrame tells
 * which is the latest. The texture of positions and partsReach are made together from the mesh,
 * and must be made again when it changes. Nothing is set up until CheckValid has found a renderer.
 */
#include "game/minigames/painting/canvas/PaintTarget.h"

#include "engine/assets/Assets.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace Corvane::Project {
namespace {

constexpr int PreWarmedPaints = 512;
// These are indices of passes in "Hidden/PaintBlit", so they must follow the order of the passes
// in that shader.
constexpr int SplatPass = 0, DilatePass = 2;
constexpr int Everything = std::numeric_limits<int>::max();
/// The mask is split into as many parts a side, each drawn only if a splat may reach it.
constexpr int PartsASide = 16;
/// How many texels beyond its triangles' a part's positions may be found: the rasteriser takes a texel whose centre
/// the triangle covers, and the positions are grown by a texel twice.
constexpr int TexelsGrown = 4;
/// A splat covers only what lies within its unit box; more is drawn, for rounding.
constexpr float SplatReach = 0.5f + 1e-2f;

// Blending is Replace because alpha is data here, either the fourth paint channel or the mark of a
// texel that holds a position, and must be written as it is. Culling is off because a triangle
// laid out in texture coordinates may be wound either way, and a mirrored one would be lost.
Ref<Material> MakeDataMaterial(std::string_view shaderName) {
    const Ref<Material> material = MakeAsset<Material>();
    material->shader = Assets::LoadResource<Shader>(shaderName);
    if (!material->shader) throw InvalidOperationError("The shader {} is missing", shaderName);
    material->lit = material->depthTest = false;
    material->blend = BlendMode::Replace;
    material->cull = CullMode::None;
    return material;
}

// An enumerator's value is the side in texels, so Texture256x256 gives a copy of 256 by 256. The
// blit does the scaling, and only the copy is read back.
Image ReadAt(Ref<Texture> texture, TextureSize resolution) {
    RenderTexture copy{Vector2Int(int(resolution))};
    Graphics::Blit(texture, copy);
    return copy.ToImage();
}

}

void PaintTarget::Reflect(TypeBuilder<PaintTarget>& type) {
    type.Base<Component>()
        .Field("maskTexture", &PaintTarget::maskTexture)
        .Field("paintTextureSize", &PaintTarget::paintTextureSize)
        .Field("downscaledPaintTextureSize", &PaintTarget::downscaledPaintTextureSize)
        .Field("setupOnStart", &PaintTarget::setupOnStart)
        .Field("paintStrategy", &PaintTarget::paintStrategy)
        .Field("paintStrategyLimitedDraws", &PaintTarget::paintStrategyLimitedDraws)
        .Field("debugTexture", &PaintTarget::debugTexture);
}

void PaintTarget::OnStart() {
    PaintPool::PreWarm(PreWarmedPaints);
    CheckValid();
    if (setupOnStart) SetupPaint();
}

void PaintTarget::OnDestroy() {
    // These are the splats that were never drawn; PaintSplats gives back the others as it takes
    // them into a batch.
    for (auto& paint : std::exchange(splats, {})) PaintPool::ReturnToPool(std::move(paint));
}

// The renderer may sit on a child. While none has been found, validTarget stays false, so
// SetupPaint does nothing and PaintObject drops its splats. The mesh collider matters to picking
// alone, not to painting.
void PaintTarget::CheckValid() {
    paintRenderer = GetComponentInChildren<Renderer>();
    if (!paintRenderer) return;
    validTarget = true;
    if (GetComponentInChildren<MeshCollider>()) bHasMeshCollider = true;
}

// Runs once, and may be called again at no cost. The order matters: RenderTextures draws with the
// materials and into the textures made before it. The flag is set last, so if a missing shader
// throws, the next call starts again.
void PaintTarget::SetupPaint() {
    if (setupComplete || !validTarget) return;
    CreateMaterials();
    CreateTextures();
    RenderTextures();
    setupComplete = true;
}

void PaintTarget::CreateMaterials() {
    paintBlitMaterial = MakeDataMaterial("Hidden/PaintBlit");
    worldPosMaterial = MakeDataMaterial("Hidden/PaintPos");
}

Vector4 PaintTarget::SizeVector() const {
    return {splatTex->Size(), 0, 0};
}

void PaintTarget::CreateTextures() {
    const Vector2Int size(static_cast<int>(paintTextureSize));
    for (auto* mask : {&splatTex, &splatTexAlt}) *mask = MakeAsset<RenderTexture>(size);
    // With equal sizes there is no smaller copy: downscaledSplatTex stays null, and its users fall
    // back to LatestMask().
    if (downscaledPaintTextureSize != paintTextureSize) {
        downscaledSplatTex = MakeAsset<RenderTexture>(Vector2Int(int(downscaledPaintTextureSize)));
        downscaledSplatTex->SetAssetName("Downscaled");
    }
    worldPosTex = MakeAsset<RenderTexture>(size, TextureFormat::RgbaFloat);
    // Filtering would mix the positions of neighbouring texels, which at a seam lie far apart on
    // the mesh, into points that are on neither side.
    worldPosTex->filter = FilterMode::Nearest;
    for (const Ref<Material>& material : paintRenderer->OwnMaterials()) {
        material->SetTexture("_SplatTex", splatTex);
        material->SetTexture("_WorldPosTex", worldPosTex);
        material->SetVector("_SplatTexSize", SizeVector());
    }
}

// Null for a renderer of another kind. MeshChanged then compares null with null, so its positions
// are drawn once, and FindPartsReach leaves the grid empty, so its batches cover the whole mask.
Ref<Mesh> PaintTarget::PaintedMesh() const {
    const auto meshRenderer = paintRenderer.As<MeshRenderer>();
    return meshRenderer ? meshRenderer->mesh : nullptr;
}

bool PaintTarget::MeshChanged() const {
    const Ref<Mesh> mesh = PaintedMesh();
    // The pointer shows that another mesh was put in, the version that the same mesh was edited in
    // place.
    return mesh != renderedMesh || (mesh && mesh->Version() != renderedMeshVersion);
}

// Makes again all that follows from the mesh's shape, and notes which mesh and version it used for
// MeshChanged. The paint masks are left alone, so paint stays at its texture coordinates when the
// mesh changes.
void PaintTarget::RenderTextures() {
    renderedMesh = PaintedMesh();
    renderedMeshVersion = renderedMesh ? renderedMesh->Version() : 0;
    worldPosTex->Clear();
    Graphics::DrawRenderer(*paintRenderer, *worldPosTex, *worldPosMaterial);
    paintBlitMaterial->SetVector("_SplatTexSize", SizeVector());
    // The positions are grown into the texels round them through a copy, which is needed only until they are: at a
    // float a channel, it is the largest texture that a layer has.
    const Ref<RenderTexture> dilated = MakeAsset<RenderTexture>(worldPosTex->Size(), TextureFormat::RgbaFloat);
    dilated->filter = FilterMode::Nearest;
    Graphics::Blit(worldPosTex, *dilated, *paintBlitMaterial, DilatePass);
    Graphics::Blit(dilated, *worldPosTex, *paintBlitMaterial, DilatePass);
    FindPartsReach();
    if (debugTexture != PaintDebug::None)
        paintRenderer->OwnMaterial()->SetTexture("_MainTex",
                                                 debugTexture == PaintDebug::SplatTex ? splatTex : worldPosTex);
}

// Each early return leaves partsReach empty, which PartsReached takes as "draw the whole mask".
// That is slower but gives the same paint, so any doubt about the mesh or the mask ends here. A
// mask with fewer texels a side than PartsASide also does, as its parts would have no width.
void PaintTarget::FindPartsReach() {
    partsReach.clear();
    if (!renderedMesh) return;
    const MeshData& data = renderedMesh->Data();
    // What bends is drawn where its bones and shapes put it, not where its vertices are.
    if (!data.blendShapes.empty() || !data.boneWeights.empty()) return;
    const std::vector<Vector2>& uvs = data.uvs2.empty() ? data.uvs : data.uvs2;
    if (uvs.size() != data.positions.size()) return;
    const int size = splatTex->Size().x, side = size / PartsASide;
    if (side < 1 || splatTex->Size().y != size) return;
    partsReach.assign(size_t(PartsASide * PartsASide), std::nullopt);
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const uint32_t corners[] = {data.indices[i], data.indices[i + 1], data.indices[i + 2]};
        Vector2 low(Infinity), high(-Infinity);
        Bounds box = Bounds::FromMinMax(data.positions[corners[0]], data.positions[corners[0]]);
        for (const uint32_t corner : corners) {
            low = glm::min(low, uvs[corner]);
            high = glm::max(high, uvs[corner]);
            box.Encapsulate(data.positions[corner]);
        }
        // Gives the part that holds a coordinate, moved by some texels. With 1024 texels a part is
        // 64 wide: 0.5 is texel 512, so 508 / 64 gives part 7 on the low side and 516 / 64 gives
        // part 8 on the high side. A triangle that ends at the border thus counts for both.
        // Coordinates outside 0 to 1 go to the parts at the edge.
        const auto part = [&](float at, int grown) {
            return Clamp((int(std::floor(at * float(size))) + grown) / side, 0, PartsASide - 1);
        };
        // Casting an infinite coordinate to int is undefined, so such a triangle must be left out
        // before part() sees it.
        if (!IsFinite(low) || !IsFinite(high)) continue;
        for (int y = part(low.y, -TexelsGrown); y <= part(high.y, TexelsGrown); ++y) {
            for (int x = part(low.x, -TexelsGrown); x <= part(high.x, TexelsGrown); ++x) {
                std::optional<Bounds>& reach = partsReach[size_t(y * PartsASide + x)];
                // Each part under the triangle's rectangle gets the box of the whole triangle.
                // That may be too large, which costs only some drawing; too small a box would
                // leave out paint.
                reach ? reach->Encapsulate(box) : void(reach = box);
            }
        }
    }
}

// No value means that the whole mask must be drawn. With 256 parts, 192 reached still give boxes,
// since 768 is not more than 768, while 193 give none.
std::optional<std::vector<Graphics::PixelBox>> PaintTarget::PartsReached(std::span<const Matrix4> matrices) const {
    if (!drawsOnlyWhereSplatsReach || partsReach.empty()) return std::nullopt;
    const int side = splatTex->Size().x / PartsASide;
    std::vector<Graphics::PixelBox> boxes;
    int reached = 0;
    for (int y = 0; y < PartsASide; ++y) {
        const size_t rowStart = boxes.size();
        // A run of parts in a row is one box.
        for (int x = 0; x < PartsASide; ++x) {
            const std::optional<Bounds>& reach = partsReach[size_t(y * PartsASide + x)];
            const bool hit =
                reach && std::ranges::any_of(matrices, [&](const Matrix4& toSplat) {
                    // The part's box is moved into splat space, where a splat is a unit box round
                    // the origin, and the two must overlap on all three axes. With an extent of
                    // 0.3, a centre at 0.8 leaves 0.5 and may be hit; one at 0.9 leaves 0.6 and is
                    // not.
                    const Bounds seen = reach->Transformed(toSplat);
                    return glm::all(glm::lessThanEqual(glm::abs(seen.center) - seen.Extents(), Vector3(SplatReach)));
                });
            if (!hit) continue;
            ++reached;
            const Graphics::PixelBox part{Vector2Int(x, y) * side, Vector2Int(x + 1, y + 1) * side};
            // Comparing with rowStart keeps a box from growing out of the row before. At 64 texels
            // a part, hits at 3, 4 and 5 become one box from x = 192 to 384.
            if (boxes.size() > rowStart && boxes.back().max.x == part.min.x)
                boxes.back().max.x = part.max.x;
            else
                boxes.push_back(part);
        }
    }
    // Most of the mask is cheaper drawn whole than copied and then drawn in parts.
    if (reached * 4 > PartsASide * PartsASide * 3) return std::nullopt;
    return boxes;
}

void PaintTarget::DrawAheadSplats(const Ref<Texture>& mask) {
    if (!Singleton<Display>().IsDrawing()) return;
    // Paint masks have sides that are powers of two, as these do: the rasteriser treats them alike.
    const Vector2Int size(4);
    const Ref<RenderTexture> last = MakeAsset<RenderTexture>(size), next = MakeAsset<RenderTexture>(size),
                             positions = MakeAsset<RenderTexture>(size, TextureFormat::RgbaFloat);
    positions->filter = FilterMode::Nearest;
    const Ref<Material> blit = MakeDataMaterial("Hidden/PaintBlit");
    // With no splats the pass still runs in full, so neither matrices nor tiles need to be set.
    blit->SetFloat("_TotalSplats", 0);
    blit->SetTexture("_WorldPosTex", positions);
    blit->SetTexture("_LastSplatTex", last);
    blit->SetKeyword("USE_SPLAT_ATLAS", false);
    // A stencil gives its mask only in play, of the kind that masks drawn into textures are.
    const Ref<Texture> masks[] = {nullptr, mask ? mask : Ref<Texture>(MakeAsset<RenderTexture>(size))};
    for (const Ref<Texture>& masked : masks) {
        blit->SetTexture("_SplatMask", masked);
        blit->SetKeyword("USE_SPLAT_MASK", bool(masked));
        for (const bool blends : {false, true}) {
            blit->SetKeyword("SPLAT_ALPHA_BLEND", blends);
            Graphics::Blit(nullptr, *next, *blit, SplatPass);
        }
    }
}

void PaintTarget::PaintObject(const Ref<PaintTarget>& target, Vector3 point, Vector3 normal, Brush& brush,
                              bool useColorsDirectly) {
    if (target) target->PaintObject(point, normal, brush, useColorsDirectly);
}

// Builds the matrix that takes a mesh position into the splat's unit box. The inverse divides by
// the size: with size 2, a surface point 1 unit from the centre along an axis lands at 0.5, the
// edge of the box. The random scale multiplies splatScale, while the random rotation is added to
// splatRotation.
void PaintTarget::PaintObject(Vector3 point, Vector3 normal, Brush& brush, bool useColorsDirectly) {
    if (!validTarget) return;
    // For a floor or ceiling the normal is parallel to up and the cross product is zero, which
    // gives no direction to look along, so the splat keeps the identity rotation.
    const Vector3 across = Cross(normal, Axis::Up);
    const Quaternion facing = Length(across) > 0.001f ? LookRotation(across, normal) : Quaternion();
    const float size = Random::Shared().Range(brush.splatRandomScaleMin, brush.splatRandomScaleMax) * brush.splatScale;
    const float angle =
        brush.splatRotation + Random::Shared().Range(-brush.splatRandomRotation, brush.splatRandomRotation);
    // A matrix of scale zero has no inverse. Leaving before GetPaint also means that no paint is
    // taken from the pool and lost.
    if (size == 0) return;

    std::unique_ptr<Paint> paint = PaintPool::GetPaint();
    // From the mesh's own space, where the texture of texel positions lies, so that it need not be drawn again as the
    // object moves; the splat stays where it was aimed, even if the object moves before it is drawn.
    const Matrix4 worldToSplat = glm::inverse(ComposeMatrix(point, AngleAxis(angle, normal) * facing, Vector3(size)));
    *paint = {.paintMatrix = worldToSplat * paintRenderer->Owner()->LocalToWorld(),
              .channelMask = brush.GetMask(useColorsDirectly),
              .scaleBias = brush.GetTile(),
              .splatTexture = brush.splatTexture,
              .useAlphaBlend = useColorsDirectly || brush.useColorDirectly};
    PaintSplat(std::move(paint));
}

void PaintTarget::OnUpdate() {
    switch (paintStrategy) {
    case PaintStrategy::All: return DrawQueue(Everything);
    case PaintStrategy::OneCall: return DrawQueue(1);
    case PaintStrategy::Limited: return DrawQueue(paintStrategyLimitedDraws);
    }
    throw ArgumentError("paintStrategy is out of range: {}", int(paintStrategy));
}

// Draws batches until the queue gives none or the limit is reached, then refreshes what the
// materials show. The refresh is needed because the latest mask changes places with each batch,
// and the smaller copy does not follow by itself.
void PaintTarget::DrawQueue(int limit) {
    int drawn = 0;
    // The limit is checked only between batches, so it can be passed: at 80, batches of 16, 16,
    // 16, 16 and 10 make 74, and a sixth is still drawn. A limit of 1 therefore means one batch,
    // not one splat.
    for (int batch = 1; batch > 0 && drawn < limit; drawn += batch) batch = PaintSplats();
    if (drawn == 0) return;
    if (downscaledSplatTex) Graphics::Blit(LatestMask(), *downscaledSplatTex);
    for (const Ref<Material>& material : paintRenderer->OwnMaterials())
        material->SetTexture("_SplatTex", downscaledSplatTex ? downscaledSplatTex : LatestMask());
}

int PaintTarget::PaintSplats() {
    if (!paintRenderer || splats.empty()) return 0;
    pickDirty = true;
    // Must come before MeshChanged: in the first batch it creates the textures that RenderTextures
    // draws into, and notes the mesh, so the positions are not drawn twice.
    SetupPaint();
    if (MeshChanged()) RenderTextures();

    const Ref<Texture> atlas = splats[0]->splatTexture;
    const bool blends = splats[0]->useAlphaBlend;
    std::vector<Matrix4> matrices;
    std::vector<Vector4> tiles, channels;
    for (std::unique_ptr<Paint>& paint : splats) {
        if (matrices.size() == BatchSize) break;
        // Splats that differ keep their place in the queue for a later batch. If atlases A, B and
        // A wait, both of A are drawn first and B after them. The first splat always matches
        // itself, so a batch is never empty.
        if (paint->splatTexture != atlas || paint->useAlphaBlend != blends) continue;
        matrices.push_back(paint->paintMatrix);
        tiles.push_back(paint->scaleBias);
        channels.push_back(paint->channelMask);
        PaintPool::ReturnToPool(std::move(paint));
    }
    // The paints handed back left null pointers behind, which must go before the queue is read
    // again, as splats[0] is used unchecked.
    std::erase(splats, nullptr);

    Material& blit = *paintBlitMaterial;
    blit.SetMatrices("_SplatMatrix", matrices);
    blit.SetVectors("_SplatScaleBias", tiles);
    blit.SetVectors("_SplatChannelMask", channels);
    blit.SetFloat("_TotalSplats", float(matrices.size()));
    blit.SetTexture("_SplatMask", maskTexture);
    blit.SetTexture("_WorldPosTex", worldPosTex);
    // Must be bound before evenFrame flips, while LatestMask() is still the mask written last. The
    // first batch so reads splatTex and writes splatTexAlt. Bound after the flip, it would be the
    // very texture that the pass draws into.
    blit.SetTexture("_LastSplatTex", LatestMask());
    blit.SetKeyword("SPLAT_ALPHA_BLEND", blends);
    blit.SetKeyword("USE_SPLAT_MASK", bool(maskTexture));
    blit.SetKeyword("USE_SPLAT_ATLAS", bool(atlas));
    evenFrame = !evenFrame;
    const std::optional<std::vector<Graphics::PixelBox>> reached = PartsReached(matrices);
    if (!reached) {
        Graphics::Blit(atlas, *LatestMask(), blit, SplatPass);
        return int(matrices.size());
    }
    // Where no splat reaches, the last mask is copied by the same pass without splats, which gives what the whole
    // batch would give there.
    blit.SetFloat("_TotalSplats", 0);
    Graphics::Blit(atlas, *LatestMask(), blit, SplatPass);
    blit.SetFloat("_TotalSplats", float(matrices.size()));
    Graphics::Blit(atlas, *LatestMask(), blit, SplatPass, *reached);
    return int(matrices.size());
}

Ref<RenderTexture> PaintTarget::SerializableTexture() {
    DrawQueue(Everything);
    return downscaledSplatTex ? downscaledSplatTex : LatestMask();
}

Vector4 PaintTarget::TallyScore(TextureSize resolution) {
    DrawQueue(Everything);
    if (!setupComplete) return {};
    const Image paint = ReadAt(LatestMask(), resolution), positions = ReadAt(worldPosTex, resolution);
    // A position's alpha marks texels that belong to the surface. Dividing by their number, not by
    // all texels, keeps the unused space between the pieces of the layout out of the score.
    const auto covered = std::ranges::count_if(positions.Pixels(), [](Color32 texel) { return texel.a > 0; });
    glm::dvec4 sum;
    for (const Color32 texel : paint.Pixels()) sum += glm::dvec4(texel.r, texel.g, texel.b, texel.a);
    // A channel's sum of 102000 over 1000 covered texels gives 102000 / 255000 = 0.4. Without
    // covered texels the score is zero, not a division by zero.
    return covered > 0 ? Vector4(sum / (255.0 * double(covered))) : Vector4();
}

// Counts at the mask's full size and divides by all its texels, covered by the mesh or not, so
// even a fully painted mesh may stay below 1. Paint in the fourth channel alone does not count.
float PaintTarget::GetPaintAmount() {
    DrawQueue(Everything);
    if (!setupComplete) return 0;
    const Image mask = LatestMask()->ToImage();
    const auto painted =
        std::ranges::count_if(mask.Pixels(), [](Color32 texel) { return texel.r || texel.g || texel.b; });
    return float(painted) / float(mask.Pixels().size());
}

// Clears both masks, whichever is the latest, and the smaller copy too, because DrawQueue
// refreshes that only after drawing something. Before setup they are null. The positions stay, as
// they depend on the mesh alone.
void PaintTarget::ClearPaint() {
    for (const auto& mask : {splatTex, splatTexAlt, downscaledSplatTex}) {
        if (mask) mask->Clear();
    }
    pickDirty = true;
}

void PaintTarget::ClearAllPaint() {
    for (const auto& target : Scenes::FindComponents<PaintTarget>()) target->ClearPaint();
}

}
