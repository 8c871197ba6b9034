/*
 * Builds a ribbon mesh from recent movements. AddPosition queues segments; each late update drops
 * those that are too many, too far back or too old, then runs a Bezier curve through what remains
 * and rebuilds the mesh from it. The queue is the only input to the mesh, so emptying it hides the
 * ribbon at the next late update.
 */
#include "presentation/visuals/TrailDisplay.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "presentation/visuals/Bezier.h"

namespace Corvane::Project {
namespace {

constexpr int CHUNKS_PER_POINT = 2, VERTICES_PER_CHUNK = 2, INDICES_PER_CHUNK = 6;
constexpr float StartHalfWidth = 0.0035f, EndHalfWidth = 0.005f;
// A target of 30 frames a second counts as low, 31 as high.
constexpr int LowestHighFrameRate = 31;

struct TraceSpeed {
    float seconds = 0.1f;
};

}

void TrailDisplay::Reflect(TypeBuilder<TrailDisplay>& type) {
    type.Base<Component>()
        .Field("colorMode", &TrailDisplay::colorMode)
        .Field("constantColor", &TrailDisplay::constantColor)
        .Field("traceWidth", &TrailDisplay::traceWidth)
        .Field("traceLengthMax", &TrailDisplay::traceLengthMax)
        .Field("meshRenderer", &TrailDisplay::meshRenderer);
}

// The value is shared by all trails, and writing through the reference changes it for each of
// them.
float& TrailDisplay::TRACE_SPEED() {
    return Singleton<TraceSpeed>().seconds;
}

void TrailDisplay::OnCreate() {
    if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
    if (!meshRenderer) meshRenderer = Owner()->AddComponent<MeshRenderer>();
    // The vertices hold the recorded positions themselves, so the object must sit at the origin
    // for them to appear there.
    Owner()->SetPosition({});
    meshRenderer->mesh = traceMesh = MakeAsset<Mesh>();
}

void TrailDisplay::OnDestroy() {
    Destroy(traceMesh);
}

void TrailDisplay::AddPosition(Vector3 lastPosition, Vector3 position) {
    // A movement that ends where the newest one did renews that segment's time instead of adding a
    // control point, so a resting finger doesn't fill the queue.
    if (!inputs.empty() && Approximately(inputs.back().end, position))
        inputs.back() = {lastPosition, inputs.back().end, Time::Now()};
    else
        inputs.push_back({lastPosition, position, Time::Now()});
}

void TrailDisplay::OnLateUpdate() {
    DropOldSegments();
    // This comes after the dropping, because RebuildMesh reads the first segment and needs at
    // least one.
    meshRenderer->SetEnabled(!inputs.empty());
    if (!inputs.empty()) RebuildMesh();
}

// 32 segments give 33 control points, the most that the curve accepts before it throws.
void TrailDisplay::DropOldSegments() {
    while (inputs.size() > Bezier::MaxDegree) inputs.pop_front();
    float total = 0;
    for (const TrailInput& input : inputs) total += input.Length();
    // The oldest go first: with a limit of 2.5 and three segments of length 1, one is dropped and
    // 2 remains. A single segment over the limit goes too.
    for (; total > traceLengthMax && !inputs.empty(); inputs.pop_front()) total -= inputs.front().Length();

    const float lifetime = TRACE_SPEED() * (Singleton<Display>().targetFrameRate >= LowestHighFrameRate ? 1 : 2);
    std::erase_if(inputs, [&](const TrailInput& input) { return Time::Now() - input.time > lifetime; });
}

void TrailDisplay::RebuildMesh() {
    // Consecutive segments share a point, so the first start and then the ends suffice: 3 segments
    // give 4 control points and 8 samples.
    std::vector<Vector2> controls{inputs.front().start};
    for (const TrailInput& input : inputs) controls.emplace_back(input.end);

    const int count = CHUNKS_PER_POINT * int(controls.size());
    std::vector<Vector2> samples(count);
    float t = 0;
    for (Vector2& sample : samples) sample = Bezier::Bezier2D(controls, std::exchange(t, t + 1 / float(count)));

    MeshData& data = traceMesh->Edit();
    data.Clear();
    data.indices.reserve(size_t(count) * INDICES_PER_CHUNK);
    for (int k = 0; k < count; ++k) {
        const Vector2 direction = Normalized(k == 0 ? samples[1] - samples[0] : samples[k] - samples[k - 1]);
        // With a traceWidth of 0.05 and 8 samples, sample 4 gets 0.0035 + 4 * 0.05 / 8 = 0.0285.
        // The last one is narrowed to a tip.
        const float halfWidth = k == count - 1 ? EndHalfWidth : StartHalfWidth + float(k) * traceWidth / float(count);
        const Vector2 side = Vector2(-direction.y, direction.x) * halfWidth;
        // The clamp is for k = 0, which would give a negative fraction.
        const float fraction = Clamp01(float(k - 1) / float(count - 1));
        const Color color = k == 0                             ? Color::Black
                            : colorMode == ColorMode::Constant ? constantColor
                                                               : Color{fraction, 0, 0};

        data.positions.insert(data.positions.end(), {{samples[k] + side, 0}, {samples[k] - side, 0}});
        data.colors.insert(data.colors.end(), {color, color});
        data.uvs.insert(data.uvs.end(), {{1 - fraction, 0}, {1 - fraction, 1}});
        // The first pair of vertices has no earlier pair to join.
        if (k == 0) continue;
        // For k = 3, m is 6: the triangles 6, 5, 4 and 5, 6, 7 join vertices 4 and 5 to 6 and 7,
        // both wound the same way.
        const uint32_t m = VERTICES_PER_CHUNK * k;
        data.AddTriangle(m, m - 1, m - 2);
        data.AddTriangle(m - 1, m, m + 1);
    }
    data.RecalculateNormals();
}

}
