/*
 * Turns a row of points into a band of triangles that faces the camera. Lines and trails differ
 * only in where their knots come from: a line's are its points, a trail's are the marks it lays
 * and ages in late update. Both hand them to one builder, which rewrites the renderer's own mesh
 * for each view, so a shape got earlier changes with the next one built.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace Corvane::Engine {
namespace {

// The rungs that round off an open end beyond its flat one, 30 degrees apart.
constexpr int CapSteps = 3;

float DistanceToSegment(Vector3 point, Vector3 from, Vector3 to) {
    // A segment without length would divide by zero, so its start stands for all of it.
    const float squared = LengthSquared(to - from);
    return Distance(point, Lerp(from, to, squared > 0 ? Dot(point - from, to - from) / squared : 0));
}

}

void RibbonRenderer::Reflect(TypeBuilder<RibbonRenderer>& type) {
    type.Base<Renderer>().Field("width", &RibbonRenderer::width).Field("taper", &RibbonRenderer::taper);
    type.Field("endColor", &RibbonRenderer::endColor).Field("tiled", &RibbonRenderer::tiled);
}

// A corner is widened by at most 1 / 0.6, about 1.67 times: a right-angled turn asks for 1 /
// 0.707, about 1.41, and gets it, while a turn of 120 degrees asks for 2 and is held at 1.67.
Renderer::Shape RibbonRenderer::BuildRibbon(std::vector<Knot> knots, bool closed, const View& view) {
    const auto coincide = [](const Knot& a, const Knot& b) { return Approximately(a.position, b.position); };
    if (closed && !knots.empty()) knots.push_back(knots.front());
    // Knots in one place leave a segment without direction, so they go first. It also means that
    // `total` isn't zero below.
    knots.erase(std::unique(knots.begin(), knots.end(), coincide), knots.end());
    const int count = int(knots.size());
    if (count < 2) return {};

    float total = 0;
    for (int i = 1; i < count; ++i) total += Distance(knots[i - 1].position, knots[i].position);
    // The direction before the first knot and after the last. A loop of three points has four
    // knots, so segment -1 becomes 2 and segment 3 becomes 0; an open band repeats its end
    // segments.
    const auto direction = [&](int segment) {
        segment = closed ? (segment + count - 1) % (count - 1) : Clamp(segment, 0, count - 2);
        return Normalized(knots[segment + 1].position - knots[segment].position);
    };

    if (!ribbon) ribbon = MakeAsset<Mesh>();
    MeshData& data = ribbon->Edit();
    data.Clear();
    float travelled = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 position = knots[i].position;
        if (i > 0) travelled += Distance(knots[i - 1].position, position);
        const float progress = knots[i].progress < 0 ? travelled / total : knots[i].progress;
        const Vector3 along = Normalized(direction(i - 1) + direction(i)), toCamera = view.DirectionToCamera(position);
        const Vector3 side = Normalized(Cross(along, toCamera));
        // A corner is widened so that the band keeps its width through it.
        const float half = width * Lerp(1, taper, progress) / 2 / std::max(Dot(along, direction(i)), 0.6f);

        // Adds two vertices, one on each side, and joins them to the pair before. At angle 0 they
        // lie straight across; at 90 degrees either way both meet at the tip, half a width beyond
        // the knot.
        const auto addRung = [&](float capAngle) {
            const float ahead = std::sin(capAngle), across = std::cos(capAngle);
            for (const float sign : {-1.0f, 1.0f}) {
                const Vector3 outward = along * ahead + side * (across * sign);
                data.positions.push_back(position + outward * half);
                data.normals.push_back(outward + toCamera * 0.6f);
                data.colors.push_back(Lerp(Color::White, endColor, progress));
                data.uvs.push_back({tiled ? travelled + ahead * half : travelled / total, 0.5f + across * sign / 2});
            }
            // The first rung ends at vertex 1 and has nothing to join. The second ends at 3 and
            // gives the triangles 0, 1, 3 and 0, 3, 2.
            if (const uint32_t last = data.VertexCount() - 1; last > 1) {
                data.AddTriangle(last - 3, last - 2, last);
                data.AddTriangle(last - 3, last, last - 1);
            }
        };
        const int first = i == 0 && !closed ? -CapSteps : 0, last = i == count - 1 && !closed ? CapSteps : 0;
        for (int step = first; step <= last; ++step) addRung(float(step) / CapSteps * Pi / 2);
    }
    return {ribbon};
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    type.Base<RibbonRenderer>().Field("points", &LineRenderer::points);
    type.Field("worldSpace", &LineRenderer::worldSpace).Field("loop", &LineRenderer::loop);
}

Renderer::Shape LineRenderer::GetShape(const View& view) {
    const Matrix4 toWorld = worldSpace ? Matrix4() : Owner()->LocalToWorld();
    std::vector<Knot> knots;
    for (const Vector3& point : points) knots.push_back({TransformPoint(toWorld, point)});
    return BuildRibbon(std::move(knots), loop, view);
}

// Goes from the last kept point towards the top of `ends`, a stack of points still to be reached.
// If a point between strays too far, the farthest is pushed and the nearer stretch is tried first;
// if none does, the end is kept and becomes the new start. The first and last points stay.
void LineRenderer::Simplify(float tolerance) {
    if (points.size() < 3) return;
    std::vector<Vector3> kept{points.front()};
    std::vector<size_t> ends{points.size() - 1};
    for (size_t from = 0; !ends.empty();) {
        size_t farthest = 0;
        float worst = tolerance;
        for (size_t i = from + 1; i < ends.back(); ++i) {
            const float distance = DistanceToSegment(points[i], points[from], points[ends.back()]);
            if (distance > worst) worst = distance, farthest = i;
        }
        // The search starts after `from`, so 0 can't be a point found and means that none was.
        if (farthest != 0) {
            ends.push_back(farthest);
        } else {
            kept.push_back(points[from = ends.back()]);
            ends.pop_back();
        }
    }
    points = std::move(kept);
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& type) {
    type.Base<RibbonRenderer>().Field("time", &TrailRenderer::time).Field("minDistance", &TrailRenderer::minDistance);
    type.Field("emitting", &TrailRenderer::emitting).Field("autoDestroy", &TrailRenderer::autoDestroy);
}

TrailRenderer::TrailRenderer() {
    taper = 0;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    marks.clear();
    // The next late update then starts from where the object is, so no streak joins it to where it
    // was disabled.
    placed = false;
}

void TrailRenderer::OnLateUpdate() {
    const Vector3 position = Owner()->Position();
    // While it isn't emitting the last mark follows the object, so the distance below is 0 and no
    // mark is laid.
    if (!std::exchange(placed, true) || !emitting) lastMark = position;
    std::erase_if(marks, [this](const Mark& mark) { return Time::Now() - mark.time > time; });
    if (Distance(position, lastMark) > minDistance) {
        // A new trail also needs the place it left, dated a frame back, so that it has a length at
        // once.
        if (marks.empty()) marks.push_back({lastMark, Time::Now() - Time::Delta()});
        marks.push_back({lastMark = position, Time::Now()});
        drewSomething = true;
    }
    if (autoDestroy && drewSomething && marks.empty()) Destroy(Owner());
}

// Runs from the newest mark to the oldest, led by the object itself so that the band reaches it
// between marks. Progress is age, not length: with a `time` of 0.3, a mark 0.15 seconds old is at
// 0.5.
Renderer::Shape TrailRenderer::GetShape(const View& view) {
    std::vector<Knot> knots;
    if (emitting) knots.push_back({Owner()->Position(), 0});
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark)
        knots.push_back({mark->position, InverseLerp(0, time, Time::Now() - mark->time)});
    return BuildRibbon(std::move(knots), false, view);
}

}
