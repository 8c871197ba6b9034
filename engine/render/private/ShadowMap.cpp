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

/// The box, given in the space of the light's axes, may shade something in `region`: it overlaps it across the light,
/// and some of it is nearer to the light than the region's far side.
bool Reaches(const Bounds& box, const Bounds& region) {
    return box.Max().x >= region.Min().x && box.Min().x <= region.Max().x && box.Max().y >= region.Min().y &&
           box.Min().y <= region.Max().y && box.Min().z <= region.Max().z;
}

Bounds Grown(const Bounds& box, float by) {
    return {box.center, box.size + by * 2};
}

/// The parts of a box, given in view space, that may be seen no farther away than `distance`. A perspective view is
/// narrower nearer, so a box deep in it, such as the ground, is seen in a stretch of depth at a time, each ending twice
/// as far as it begins: the ground far away beside the view is not seen.
void AddVisibleParts(const Bounds& box, const View& view, float distance, std::vector<Bounds>& parts) {
    const float nearest = std::max(box.Min().z, view.nearClip),
                farthest = std::min({box.Max().z, distance, view.farClip});
    for (float from = nearest; from <= farthest;) {
        const float to = view.orthographic ? farthest : std::min(farthest, std::max(from * 2, from + 0.5f));
        const Vector2 half = view.HalfSizeAt(to);
        const Vector3 min = glm::max(box.Min(), Vector3(-half, from)), max = glm::min(box.Max(), Vector3(half, to));
        if (!glm::any(glm::greaterThan(min, max))) parts.push_back(Bounds::FromMinMax(min, max));
        if (to >= farthest) break;
        from = to;
    }
}

/// A caster as it is drawn into the map: its mesh, in the copy that the map chooses, its pose and its culling.
uint64_t KeyOf(const DrawItem& item) {
    // The map draws a mesh in a copy of its own choosing, so the one that the camera's view chose doesn't count.
    const SubMesh drawn = item.wholeSubMesh ? item.wholeSubMesh->second : item.range;
    return HashBytes(item.instance.rows, HashBytes(drawn, item.mesh->serial * 3 + int(item.material->cull)));
}

}

bool ShadowMap::Fit(const DrawList& list, const View& camera, Vector3 direction) {
    const Quaternion turn = LookRotation(direction);
    View axes{.right = turn * Axis::Right, .up = turn * Axis::Up, .forward = turn * Axis::Forward};
    const Matrix4 toLight = axes.WorldToView(), toCamera = camera.WorldToView();
    const Matrix4 cameraToLight = toLight * glm::inverse(toCamera);

    std::optional<Bounds> seen, casting;
    seenParts.clear();
    std::vector<Bounds> parts;
    for (const auto* items : {&list.opaque, &list.transparent}) {
        for (const DrawItem& item : *items) {
            if (!item.receivesShadows || !item.material->lit) continue;
            parts.clear();
            AddVisibleParts(item.bounds.Transformed(toCamera), camera, Graphics::Settings().shadowDistance, parts);
            const Bounds whole = item.bounds.Transformed(toLight);
            for (const Bounds& part : parts) {
                // Each of the two boxes holds all that is seen of the item, so their overlap does too.
                const Bounds a = part.Transformed(cameraToLight);
                const Bounds seenPart =
                    Bounds::FromMinMax(glm::max(a.Min(), whole.Min()), glm::min(a.Max(), whole.Max()));
                seenParts.push_back(seenPart);
                Grow(seen, seenPart);
            }
        }
    }
    if (!seen) return false;
    for (const DrawItem& item : list.casters) {
        const Bounds box = item.bounds.Transformed(toLight);
        if (!Reaches(box, *seen) || !ShadesSeen(box, 0)) continue;
        const Vector3 min = glm::max(box.Min(), {Vector2(seen->Min()), -Infinity}),
                      max = glm::min(box.Max(), seen->Max());
        Grow(casting, Bounds::FromMinMax(min, max));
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
        restingKeys.clear();
    }
    return true;
}

bool ShadowMap::ShadesSeen(const Bounds& box, float margin) const {
    return std::ranges::any_of(seenParts, [&](const Bounds& part) { return Reaches(box, Grown(part, margin)); });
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
    if (!Fit(list, painter.view, direction)) {
        UseEmpty();
        Reuse(painter);
        return;
    }
    const float width = light.halfSize.x * 2;
    // A side that is a power of two is another kind of texture to the rasteriser, which a map of some sizes would meet.
    const int side =
        DrawStates::OffPowersOfTwo(Vector2Int(Clamp(CeilToInt(width * TexelsPerEdge / std::max(softness, 1e-3f)), 32,
                                                    Gpu::Get().isSoftware ? 1024 : 2048)))
            .x;
    light.pixels = Vector2Int(side);

    // A caster can darken only what lies behind it, within the tent that a receiver's read filters over and the
    // texel and a half that it reads along its normal; one that reaches nothing seen shades nothing, though the light's
    // square box, grown for the map to last, may hold it.
    const float reach = width / float(side) * 6;
    const Matrix4 toAxes = View{.right = light.right, .up = light.up, .forward = light.forward}.WorldToView();

    struct Seen {
        const DrawItem* item;
        uint64_t key;
    };
    std::vector<Seen> seen;
    int known = 0;
    for (const DrawItem& item : list.casters) {
        if (!light.Sees(item.bounds)) continue;
        const uint64_t key = KeyOf(item);
        seen.push_back({&item, key});
        known += ages.contains(key);
    }
    // In a camera's first picture everything counts as resting, since most things will turn out to be; and so does
    // what is new in the first picture of another scene, where most of what the light sees is new after a picture in
    // which most of it was known. Things that move keep being new, so they never make a scene seem to change.
    const bool mostlyKnown = known * 2 >= int(seen.size());
    const bool newScene = ages.empty() || (knewMost && !mostlyKnown);
    knewMost = mostlyKnown;

    std::vector<DrawItem> still, moving;
    /// Those of `still`, in its order.
    std::vector<uint64_t> stillOrder;
    std::unordered_set<uint64_t> stillKeys;
    const uint64_t lightHash = HashBytes(light.WorldToClip(), side);
    uint64_t stillHash = lightHash, movingHash = 0;
    std::unordered_map<uint64_t, int> newAges;
    for (const auto& [item, key] : seen) {
        const auto age = ages.find(key);
        const int count = newAges[key] = age != ages.end() ? std::min(age->second + 1, FramesUntilResting)
                                         : newScene        ? FramesUntilResting
                                                           : 0;
        const bool animated = item->material->shader && item->material->shader->ChangesShape();
        const bool rests = !animated && count == FramesUntilResting;
        // What rests stays in the map until the light is fitted anew, so that a camera that moves on draws it again
        // only for what its shadows now reach.
        const Bounds box = item->bounds.Transformed(toAxes);
        if (!(rests && restingKeys.contains(key)) && !ShadesSeen(box, reach)) continue;
        if (rests) restingKeys.insert(key);
        (rests ? still : moving).push_back(*item);
        if (rests) {
            stillKeys.insert(key);
            stillOrder.push_back(key);
        }
        (rests ? stillHash : movingHash) += animated ? Gpu::Get().NextSerial() : key;
        if (rests && castsEveryWay) {
            moving.push_back(*item);
            movingHash += key;
        }
    }
    ages = std::move(newAges);

    const Framebuffer::Layout layout{.size = Vector2Int(side), .color = 0, .depth = GL_DEPTH_COMPONENT16};
    if (const bool made = resting.Require(layout); made || restingHash != stillHash) {
        const FrameSection redrawn("resting casters");
        // A map holds the nearest of what its casters cover, whatever the order they were drawn in, so a caster that
        // has come to rest, as each thing put down on a cake does, is drawn over it alone. Only when one has left it,
        // or the light has moved, is it drawn again whole.
        const bool onlyAdded = !made && restingLightHash == lightHash &&
                               std::ranges::all_of(restingHolds, [&](uint64_t key) { return stillKeys.contains(key); });
        if (onlyAdded) {
            std::vector<DrawItem> added;
            for (size_t i = 0; i < still.size(); ++i) {
                if (!restingHolds.contains(stillOrder[i])) added.push_back(still[i]);
            }
            resting.Bind();
            DrawCasters(added, false);
        } else {
            resting.Clear({});
            // Drawn seldom and kept, so from the meshes themselves: what it holds never depends on when a mesh's
            // coarser copies came.
            DrawCasters(still, false);
        }
        restingHash = stillHash;
        restingLightHash = lightHash;
        restingHolds = std::move(stillKeys);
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

    Use((moving.empty() ? resting : complete).DepthTexture(), light.WorldToClip(),
        {light.halfSize.x * 2 / float(side), 1 / float(side), 0, 0});
    Reuse(painter);
}

void ShadowMap::UseEmpty() {
    // Of the smallest size that a map takes, and of its kind, so that what receives shadows is drawn as it is while
    // something casts them. Every texel is at the farthest depth, and every point of the world is taken beside the map,
    // where the surface shader sees no shadow.
    const Framebuffer::Layout layout{
        .size = DrawStates::OffPowersOfTwo(Vector2Int(32)), .color = 0, .depth = GL_DEPTH_COMPONENT16};
    if (empty.Require(layout)) empty.Clear({});
    Matrix4 beside(0);
    beside[3] = {3, 3, 0, 1};
    Use(empty.DepthTexture(), beside, {0, 1 / float(layout.size.x), 0, 0});
}

void ShadowMap::Use(GLuint texture, const Matrix4& worldToShadow, Vector4 texel) {
    inUse = texture;
    inUseWorldToShadow = worldToShadow;
    inUseTexel = texel;
    glBindTexture(GL_TEXTURE_2D, inUse);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    for (const GLenum which : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, which, GL_LINEAR);
}

void ShadowMap::Reuse(Painter& painter) const {
    if (!inUse) return;
    painter.shadowMap = inUse;
    painter.sharedFeatures |= Shadows;
    painter.values.SetMatrix("uWorldToShadow", inUseWorldToShadow);
    painter.values.SetVector("uShadowTexel", inUseTexel);
}

}
