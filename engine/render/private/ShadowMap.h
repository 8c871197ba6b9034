#pragma once

#include "engine/render/private/Framebuffer.h"
#include "engine/render/private/Painter.h"

#include <unordered_set>

namespace Corvane::Engine {

/// The key light's shadows for one camera. Triangles are what a software rasteriser pays for, so the casters that have
/// stood still for a while are kept in a map of their own, and each frame draws only the others over a copy of it.
class ShadowMap {
public:
    /// Brings the map up to date and tells `painter` to use it. Leaves another framebuffer bound.
    void Update(const DrawList& list, Vector3 direction, float softness, Painter& painter);
    /// Tells `painter` to use the map as the last `Update` left it, without drawing: the later bands of a picture
    /// drawn over frames show the moment of its first.
    void Reuse(Painter& painter) const;

    /// Each caster is drawn both as one that rests and as one that moves, over a copy of the resting map, so that a
    /// picture drawn ahead prepares what play draws in either way.
    bool castsEveryWay = false;

private:
    /// False when no shadow can be seen.
    bool Fit(const DrawList& list, const View& camera, Vector3 direction);
    /// A box in the space of the light's axes may shade something that the camera sees, within `margin`.
    bool ShadesSeen(const Bounds& box, float margin) const;
    /// Each in the coarsest copy of its mesh that looks the same at the map's size.
    /// `inCopies`: each in the coarsest copy of its mesh that casts the same shadow at the map's size.
    void DrawCasters(std::span<const DrawItem> casters, bool inCopies) const;
    /// Where the camera sees nothing that casts a shadow on what it sees, the map is one that nothing casts into.
    void UseEmpty();
    /// `texture` is the map until the next update, with what takes a point of the world to it and the size of a texel,
    /// in the world and in the map.
    void Use(GLuint texture, const Matrix4& worldToShadow, Vector4 texel);

    /// What the light sees. It is kept until it no longer fits, or the resting map would never be good.
    View light;
    /// What the camera sees of the things that take shadows, in the space of the light's axes, as `Fit` found it.
    std::vector<Bounds> seenParts;
    /// The resting casters that the map holds for what the camera has seen since the light was fitted.
    std::unordered_set<uint64_t> restingKeys;
    Framebuffer resting, complete, empty;
    uint64_t restingHash = 0, completeHash = 0;
    /// The light and map size that the resting map was drawn for, and the casters that it holds.
    uint64_t restingLightHash = 0;
    std::unordered_set<uint64_t> restingHolds;
    /// The resting map that the complete one was copied from, and the texels where it has moving casters.
    uint64_t completeRestingHash = 0;
    Rect movingTexels;
    /// The depth texture that the last update chose, and how it is read.
    GLuint inUse = 0;
    Matrix4 inUseWorldToShadow{1};
    Vector4 inUseTexel{};
    /// For each caster as it is now, the number of pictures in which it has been so.
    std::unordered_map<uint64_t, int> ages;
    /// Most of the casters that the light saw in the last picture had been seen before.
    bool knewMost = false;
};

}
