#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/private/GpuMesh.h"

#include <deque>
#include <limits>

namespace Corvane::Engine {

/// One sub-mesh to draw. It points into the scene, so it is good only while one picture is being drawn.
struct DrawItem {
    const GpuMesh* mesh;
    SubMesh range;
    const Material* material;
    /// Null when the renderer overrides nothing.
    const PropertyBlock* overrides;
    /// What it is drawn for, which only the account of what drawing prepares names.
    const Renderer* renderer;
    MeshInstance instance;
    Bounds bounds;
    /// The longest side of the mesh's own box, in the world, by which its coarser copies are chosen.
    float across;
    float depth;
    int order;
    /// Its place in the list as it was gathered, which breaks ties.
    int sequence;
    bool receivesShadows;
    /// The sub-mesh as a whole, from which a coarser copy may be chosen; none for a shape that a shader changes.
    std::optional<std::pair<int, SubMesh>> wholeSubMesh;

    /// Both can go in one instanced draw.
    bool BatchesWith(const DrawItem& other) const;
};

/// What one view has to draw.
class DrawList {
public:
    /// `replacement` is used in place of the renderer's materials, and is never culled.
    void Add(Renderer& renderer, const View& view, const Material* replacement = nullptr);
    /// The renderer as it would be drawn with `shape` in place of its own, and with `added` over its own properties.
    void Add(Renderer& renderer, const Renderer::Shape& shape, const View& view, const Material* replacement = nullptr,
             const PropertyBlock* added = nullptr);
    /// Opaque things go from near to far, with copies together; transparent ones from far to near.
    void Sort();

    std::vector<DrawItem> opaque, transparent;
    /// Includes those that the view doesn't see.
    std::vector<DrawItem> casters;
    /// Only the coarser copies that a mesh had by this frame are drawn, so that the bands of a picture drawn over
    /// frames agree.
    int copiesTakenBy = std::numeric_limits<int>::max();

private:
    const PropertyBlock* OverridesOf(const Renderer& renderer, const PropertyBlock* over);

    std::deque<PropertyBlock> blocks;
};

std::array<Vector3, 8> Corners(const Bounds& bounds);
/// The pixels of the view that the items may cover, with a margin; not clipped to the view.
Rect Coverage(std::span<const DrawItem> items, const View& view);

}
