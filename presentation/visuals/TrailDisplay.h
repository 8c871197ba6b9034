#pragma once

#include "engine/render/MeshRenderer.h"

#include <deque>

namespace Corvane::Project {

/// The short-lived ribbon behind a swiping finger, in the world's x-y plane.
class TrailDisplay : public Component {
public:
    /// `Generated` vertex colours grow from black at the oldest end to red at the newest, for a shader to read.
    enum class ColorMode { Generated, Constant };

    static void Reflect(TypeBuilder<TrailDisplay>& type);
    /// The seconds that a segment lives at high frame rates; at low ones it is twice that.
    static float& TRACE_SPEED();

    /// Records one movement of the finger.
    void AddPosition(Vector3 lastPosition, Vector3 position);
    /// The ribbon goes at the end of the frame.
    void Clear() { inputs.clear(); }

    ColorMode colorMode = ColorMode::Generated;
    Color constantColor = Color::White;
    /// How much each half of the ribbon widens over its length.
    float traceWidth = 0.05f;
    float traceLengthMax = 2.5f;

private:
    struct TrailInput {
        Vector3 start, end;
        float time = 0;

        float Length() const { return Distance(Vector2(start), Vector2(end)); }
    };

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void DropOldSegments();
    void RebuildMesh();

    /// Without one, that of its own object, which is added if need be.
    Ref<MeshRenderer> meshRenderer;
    /// Oldest first.
    std::deque<TrailInput> inputs;
    Ref<Mesh> traceMesh;
};

}
