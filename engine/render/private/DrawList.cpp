/*
 * Gathers what one view has to draw and puts it in drawing order. `Add` measures a renderer's
 * shape against the view, settles its property overrides and coarser copy, and makes an item for
 * each sub-mesh and material pair, which goes to the shadow casters, to the opaque or transparent
 * list, or to both. `Sort` comes after the gathering and rewrites the depths of opaque items. The
 * items point to meshes, materials, renderers and property blocks, some of which the list itself
 * owns, so they must not outlive it.
 */
#include "engine/render/private/DrawList.h"

#include "engine/render/Graphics.h"

#include <map>

namespace Corvane::Engine {

// Overrides are compared by address, so two blocks with equal contents still keep items apart. A
// mirrored transform reverses the winding of its triangles, and one draw has a single front face.
bool DrawItem::BatchesWith(const DrawItem& other) const {
    return mesh == other.mesh && range == other.range && material == other.material && overrides == other.overrides &&
           receivesShadows == other.receivesShadows && instance.IsMirrored() == other.instance.IsMirrored();
}

namespace {

/// The width on the screen of `across` world units at the nearest point of `bounds`, in pixels; for a box behind the
/// camera, the width there.
float SizeOnScreen(float across, const Bounds& bounds, float depth, const View& view) {
    // Half the longest side stands in for the box's reach towards the camera: at depth 10, a 4 x 2
    // x 2 box counts as 8 away.
    const float nearest = depth - std::max({bounds.size.x, bounds.size.y, bounds.size.z}) * 0.5f;
    const Vector2 half = view.HalfSizeAt(std::max(nearest, view.nearClip));
    // Pixels for each world unit on the denser axis: 1920 pixels over a half width of 8 give 1920
    // / 8 * 0.5 = 120.
    return across * std::max(float(view.pixels.x) / half.x, float(view.pixels.y) / half.y) * 0.5f;
}

/// The longest side of the mesh's own box, in the world. A coarser copy's error is measured against it, whereas the
/// box round a turned mesh is up to half as large again.
float LongestSide(const Bounds& local, const Matrix4& toWorld) {
    float longest = 0;
    // The length of a matrix column is the scale along that axis, whatever the rotation.
    for (int axis = 0; axis < 3; ++axis) longest = std::max(longest, local.size[axis] * Length(Vector3(toWorld[axis])));
    return longest;
}

}

// Gives null, the renderer's own block, or a merged block kept in `blocks`. The merged one is new
// at each call, so items that carry it batch only with others from the same `Add`.
const PropertyBlock* DrawList::OverridesOf(const Renderer& renderer, const PropertyBlock* over) {
    PropertyBlock added;
    if (over) added.Merge(*over);
    renderer.AddProperties(added);
    const auto& lightmaps = Graphics::Settings().lightmaps;
    // The cast turns a negative index into a huge one, so this one comparison refuses both ends.
    if (size_t(renderer.lightmapIndex) < lightmaps.size() && lightmaps[renderer.lightmapIndex]) {
        added.SetTexture("uLightmap", lightmaps[renderer.lightmapIndex]);
        added.SetVector("uLightmap_ST", renderer.lightmapScaleOffset);
    }
    if (added.Empty()) return renderer.properties.Empty() ? nullptr : &renderer.properties;
    added.Merge(renderer.properties);
    // A deque keeps its elements in place as it grows at the end, so pointers in earlier items
    // stay good.
    return &blocks.emplace_back(std::move(added));
}

void DrawList::Add(Renderer& renderer, const View& view, const Material* replacement) {
    Add(renderer, renderer.GetShape(view), view, replacement);
}

void DrawList::Add(Renderer& renderer, const Renderer::Shape& shape, const View& view, const Material* replacement,
                   const PropertyBlock* added) {
    if (!shape.mesh) return;
    const Bounds& local = shape.mesh->LocalBounds();
    const Bounds bounds = local.Transformed(shape.toWorld);
    const GpuMesh& mesh = GpuMesh::Of(*shape.mesh);
    // A NaN in the bounds would reach `depth`, and a sort by NaN has no consistent order.
    if (!mesh.isDrawable || !IsFinite(bounds.center) || !IsFinite(bounds.size)) return;

    // Being out of view doesn't end the work here, since the shape may still cast a shadow into
    // the picture.
    const bool inView = view.Sees(bounds);
    const MeshData& data = shape.mesh->Data();
    const PropertyBlock* overrides = OverridesOf(renderer, added);
    const float depth = Dot(bounds.center - view.position, view.forward);
    const float across = LongestSide(local, shape.toWorld);
    const int level = mesh.LevelFor(SizeOnScreen(across, bounds, depth, view), copiesTakenBy);
    // Materials beyond the last sub-mesh draw that sub-mesh again: with 2 sub-meshes and 3
    // materials, the passes take sub-meshes 0, 1 and 1. A replacement needs no such extra passes.
    for (int i = 0; i < std::max(data.SubMeshCount(), replacement ? 0 : int(renderer.materials.size())); ++i) {
        const Material& material = replacement ? *replacement : *renderer.SharedMaterial(i);
        const int subMesh = std::min(i, data.SubMeshCount() - 1);
        // A vertex snippet may lean on the mesh's own vertices and triangles.
        const bool reshaped = material.shader && !material.shader->vertex.empty();
        const DrawItem item{.mesh = &mesh,
                            .range = mesh.Range(subMesh, data.GetSubMesh(subMesh), reshaped ? 0 : level),
                            .material = &material,
                            .overrides = overrides,
                            .renderer = &renderer,
                            .instance = MeshInstance::At(shape.toWorld, renderer.color),
                            .bounds = bounds,
                            .across = across,
                            .depth = depth,
                            .order = material.order + renderer.sortingOrder,
                            .sequence = int(opaque.size() + transparent.size()),
                            .receivesShadows = renderer.receiveShadows,
                            .wholeSubMesh =
                                reshaped ? std::nullopt : std::optional(std::pair(subMesh, data.GetSubMesh(subMesh)))};
        if (renderer.castShadows != ShadowCasting::Off && !material.IsTransparent()) casters.push_back(item);
        // A vertex snippet may move the mesh out of its bounds.
        const bool seen = inView || reshaped;
        if (replacement || (seen && renderer.castShadows != ShadowCasting::ShadowsOnly))
            (material.IsTransparent() ? transparent : opaque).push_back(item);
    }
}

// Each opaque item takes the depth of the nearest item with its mesh and material, so copies stay
// together. With copies at 6 and 21 and another mesh at 11, both copies become 6 and go first.
// Sorting again would add the extents to depths that already hold them.
void DrawList::Sort() {
    std::map<std::pair<const GpuMesh*, const Material*>, float> nearestCopy;
    for (const DrawItem& item : opaque) {
        // Starts at infinity, because the zero that `operator[]` gives would win over every
        // positive depth.
        float& nearest = nearestCopy.try_emplace({item.mesh, item.material}, Infinity).first->second;
        // Size counts as distance, so that walls and floors come after what stands before them.
        nearest = std::min(nearest, item.depth + Length(item.bounds.Extents()));
    }
    for (DrawItem& item : opaque) item.depth = nearestCopy[{item.mesh, item.material}];
    // The sort isn't stable, so `sequence` settles what is left equal and keeps the order the same
    // from frame to frame.
    std::ranges::sort(opaque, {}, [](const DrawItem& item) {
        return std::tuple(item.order, item.depth, item.mesh->serial, item.range.firstIndex, item.sequence);
    });
    // Blending needs what lies behind to be drawn already, hence the negated depth; these keep
    // their own depth.
    std::ranges::sort(transparent, {},
                      [](const DrawItem& item) { return std::tuple(item.order, -item.depth, item.sequence); });
    std::ranges::sort(casters, {},
                      [](const DrawItem& item) { return std::pair(item.mesh->serial, item.range.firstIndex); });
}

std::array<Vector3, 8> Corners(const Bounds& bounds) {
    std::array<Vector3, 8> corners;
    // The bits of `i` choose the far side on x, y and z: 5 is binary 101, which gives (1, 0, 1).
    for (int i = 0; i < 8; ++i) corners[i] = bounds.Min() + bounds.size * Vector3(i & 1, i >> 1 & 1, i >> 2);
    return corners;
}

Rect Coverage(std::span<const DrawItem> items, const View& view) {
    const Matrix4 toClip = view.WorldToClip();
    // With no items these stay inverted, the minimum at infinity and the maximum at minus
    // infinity.
    Vector2 min(Infinity), max(-Infinity);
    for (const DrawItem& item : items) {
        for (const Vector3& corner : Corners(item.bounds)) {
            const Vector4 point = toClip * Vector4(corner, 1);
            // Dividing by a `w` of zero or less gives no usable position, so one such corner makes
            // the answer the whole view.
            if (point.w <= 0) return Rect::FromMinMax({}, view.pixels);
            // From -1..1 to pixels: 0.5 across 800 pixels gives (0.25 + 0.5) * 800 = 600.
            const Vector2 pixel = (Vector2(point) / point.w * 0.5f + 0.5f) * Vector2(view.pixels);
            min = glm::min(min, pixel - 2.0f);
            max = glm::max(max, pixel + 2.0f);
        }
    }
    return Rect::FromMinMax(min, max);
}

}
