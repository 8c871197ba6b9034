#include "engine/render/private/ShadowMap.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/Graphics.h"
#include "engine/render/private/DrawStates.h"
#include "engine/render/private/ScreenEffects.h"

namespace Corvane::Engine {
namespace {

constexpr int FramesUntilResting = 30;
/// The width of the filter in the surface shader.
constexpr float TexelsPerEdge = 4;

template <class T> uint64_t HashBytes(const T& value, uint64_t seed) {
    return StableHash({reinterpret_cast<const char*>(&value), sizeof(value)}, seed);
}

void Grow(std::optional<Bounds>& total, const Bounds& part) {
    if (total)
        total->Encapsulate(part);
    else
        total = part;
}

/// The part of a box, given in view space, that may be seen no farther away than `distance`.
std::optional<Bounds> VisiblePart(const Bounds& box, const View& view, float distance) {
    const float far = std::min({box.Max().z, distance, view.farClip});
    const Vector2 half = view.HalfSizeAt(far);
    const Vector3 min = glm::max(box.Min(), Vector3(-half, view.nearClip)),
                  max = glm::min(box.Max(), Vector3(half, far));
    if (glm::any(glm::greaterThan(min, max))) return {};
    return Bounds::FromMinMax(min, max);
}

}

bool ShadowMap::Fit(const DrawList& list, const View& camera, Vector3 direction) {
    const Quaternion turn = LookRotation(direction);
    View axes{.right = turn * Axis::Right, .up = turn * Axis::Up, .forward = turn * Axis::Forward};
    const Matrix4 toLight = axes.WorldToView(), toCamera = camera.WorldToView();
    const Matrix4 cameraToLight = toLight * glm::inverse(toCamera);

    std::optional<Bounds> seen, casting;
    for (const auto* items : {&list.opaque, &list.transparent}) {
        for (const DrawItem& item : *items) {
            if (!item.receivesShadows || !item.material->lit) continue;
            const auto part =
                VisiblePart(item.bounds.Transformed(toCamera), camera, Graphics::Settings().shadowDistance);
            if (!part) continue;
            // Each of the two boxes holds all that is seen of the item, so their overlap does too.
            const Bounds a = part->Transformed(cameraToLight), b = item.bounds.Transformed(toLight);
            Grow(seen, Bounds::FromMinMax(glm::max(a.Min(), b.Min()), glm::min(a.Max(), b.Max())));
        }
    }
    if (!seen) return false;
    for (const DrawItem& item : list.casters) {
        const Bounds box = item.bounds.Transformed(toLight);
        const Vector3 min = glm::max(box.Min(), {Vector2(seen->Min()), -Infinity}),
                      max = glm::min(box.Max(), seen->Max());
        if (!glm::any(glm::greaterThan(min, max))) Grow(casting, Bounds::FromMinMax(min, max));
    }
    if (!casting) return false;

    const float half = std::max({casting->Extents().x, casting->Extents().y, 0.05f});
    const Vector3 offset = glm::abs(casting->center - TransformPoint(toLight, light.position)) + casting->Extents();
    const bool stillFits = light.forward == axes.forward && std::max(offset.x, offset.y) < light.halfSize.x * 0.95f &&
                           offset.z < light.farClip && half > light.halfSize.x * 0.6f;
    if (!stillFits) {
        light = axes;
        light.position = turn * casting->center;
        light.halfSize = Vector2(half * 1.2f);
        light.farClip = casting->Extents().z + half;
        light.nearClip = -light.farClip;
    }
    return true;
}

void ShadowMap::DrawCasters(std::span<const DrawItem> casters, bool inCopies) const {
    // Texels are larger than pixels as a rule, so a coarser copy of a mesh casts the same shadow for fewer triangles.
    std::vector<DrawItem> coarser(casters.begin(), casters.end());
    const float texelsPerUnit = float(light.pixels.x) / (light.halfSize.x * 2);
    for (DrawItem& item : coarser) {
        if (!item.wholeSubMesh) continue;
        if (!inCopies) {
            item.range = item.wholeSubMesh->second;
            continue;
        }
        const auto& [index, whole] = *item.wholeSubMesh;
        item.range = item.mesh->Range(index, whole, item.mesh->LevelFor(item.across * texelsPerUnit));
    }
    Painter painter(light);
    painter.sharedFeatures = DepthOnly;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 4);
    painter.Draw(coarser);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowMap::Update(const DrawList& list, Vector3 direction, float softness, Painter& painter) {
    const FrameSection section("shadow map");
    inUse = 0;
    if (!Fit(list, painter.view, direction)) return;
    const float width = light.halfSize.x * 2;
    // A side that is a power of two is another kind of texture to the rasteriser, which a map of some sizes would meet.
    const int side =
        DrawStates::OffPowersOfTwo(Vector2Int(Clamp(CeilToInt(width * TexelsPerEdge / std::max(softness, 1e-3f)), 32,
                                                    Gpu::Get().isSoftware ? 1024 : 2048)))
            .x;
    light.pixels = Vector2Int(side);

    std::vector<DrawItem> still, moving;
    uint64_t stillHash = HashBytes(light.WorldToClip(), side), movingHash = 0;
    std::unordered_map<uint64_t, int> newAges;
    for (const DrawItem& item : list.casters) {
        if (!light.Sees(item.bounds)) continue;
        const bool animated = item.material->shader && item.material->shader->ChangesShape();
        // The map draws a mesh in a copy of its own choosing, so the one that the camera's view chose doesn't count.
        const SubMesh drawn = item.wholeSubMesh ? item.wholeSubMesh->second : item.range;
        const uint64_t key =
            HashBytes(item.instance.rows, HashBytes(drawn, item.mesh->serial * 3 + int(item.material->cull)));
        // In a camera's first picture everything counts as resting, since most things will turn out to be.
        const auto age = ages.find(key);
        newAges[key] = ages.empty()        ? FramesUntilResting
                       : age == ages.end() ? 0
                                           : std::min(age->second + 1, FramesUntilResting);
        const bool rests = !animated && newAges[key] == FramesUntilResting;
        (rests ? still : moving).push_back(item);
        (rests ? stillHash : movingHash) += animated ? Gpu::Get().NextSerial() : key;
    }
    ages = std::move(newAges);

    const Framebuffer::Layout layout{.size = Vector2Int(side), .color = 0, .depth = GL_DEPTH_COMPONENT16};
    if (resting.Require(layout) || restingHash != stillHash) {
        const FrameSection redrawn("resting casters");
        resting.Clear({});
        // Drawn seldom and kept, so from the meshes themselves: what it holds never depends on when a mesh's coarser
        // copies came.
        DrawCasters(still, false);
        restingHash = stillHash;
    }
    const bool fresh = !moving.empty() && complete.Require(layout);
    if (!moving.empty() && (fresh || completeHash != stillHash + movingHash)) {
        // What turns or sways is mostly small beside the map: only the texels that it covered or covers are renewed.
        const Rect now = Coverage(moving, light);
        Rect renewed = Rect::FromMinMax({}, layout.size);
        if (!fresh && completeRestingHash == restingHash) {
            const Vector2 min = glm::max(glm::min(now.Min(), movingTexels.Min()), Vector2()),
                          max = glm::min(glm::max(now.Max(), movingTexels.Max()), Vector2(layout.size));
            renewed = Rect::FromMinMax(glm::floor(min), glm::ceil(glm::max(min, max)));
        }
        const FrameSection redrawn("moving casters");
        Singleton<ScreenEffects>().CopyDepth(resting, complete, Vector2Int(renewed.Min()), Vector2Int(renewed.Max()));
        DrawCasters(moving, true);
        completeHash = stillHash + movingHash;
        completeRestingHash = restingHash;
        movingTexels = now;
    }

    inUse = (moving.empty() ? resting : complete).DepthTexture();
    glBindTexture(GL_TEXTURE_2D, inUse);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, GL_LINEAR);
    Reuse(painter);
}

void ShadowMap::Reuse(Painter& painter) const {
    if (!inUse) return;
    const int side = light.pixels.x;
    painter.shadowMap = inUse;
    painter.sharedFeatures |= Shadows;
    painter.values.SetMatrix("uWorldToShadow", light.WorldToClip());
    painter.values.SetVector("uShadowTexel", {light.halfSize.x * 2 / float(side), 1 / float(side), 0, 0});
}

}
