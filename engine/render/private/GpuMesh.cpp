#include "engine/render/private/GpuMesh.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/private/DrawStates.h"

#include <cmath>

#include <meshoptimizer.h>

namespace Corvane::Engine {
namespace {

/// The locations in the vertex shader.
enum Attribute { Position, Normal, VertexColor, Finish, Uv, ObjectRows, Tint = ObjectRows + 3 };

constexpr uint32_t ClusterIndices = 3 * 96;
constexpr size_t VerticesPerBatch = 8192;

/// On a software rasteriser a small triangle costs nearly as much as a large one, so a prop seen small is drawn with
/// fewer. Each level aims at half the triangles of the one before; a level that saves little is not kept. A shape that
/// is made fine enough to be warped, such as a cake's layer, keeps its outline down to the last levels.
constexpr int MostLevels = 6;
constexpr uint32_t FewestTrianglesToSimplify = 256;
/// How far an outline may stray from the mesh's own before it shows, in pixels.
constexpr float VisibleError = 1.0f;
/// A mesh that has settled is uploaded again, and its coarser copies made, one a frame; the rest wait for the frames
/// after.
bool TakeSimplifyingTurn() {
    static AppStatic<std::optional<int>> lastFrame;
    if (*lastFrame == Time::FrameCount()) return false;
    *lastFrame = Time::FrameCount();
    return true;
}

struct PackedVertex {
    Vector3 position, normal;
    Color32 color, finish;
    Vector2 uv, uv2;
};

template <class T> void Fill(GLenum target, GLuint buffer, std::span<const T> values, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(values.size_bytes()), values.data(), usage);
}

void Describe(int attribute, int count, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

/// The buffers that are filled anew for each draw.
struct Streams {
    GlName instances{GlName::Buffer};
    GlName batchLayout{GlName::VertexArray}, batchVertices{GlName::Buffer}, batchIndices{GlName::Buffer};

    Streams() {
        glBindVertexArray(batchLayout);
        glBindBuffer(GL_ARRAY_BUFFER, batchVertices);
        Describe(Position, 3, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, position));
        Describe(Uv, 2, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, uv));
        Describe(VertexColor, 4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), offsetof(BatchVertex, color));
        Describe(Finish, 4, GL_FLOAT, sizeof(BatchVertex), offsetof(BatchVertex, params));
        DescribeInstances();
    }

    void DescribeInstances() const {
        glBindBuffer(GL_ARRAY_BUFFER, instances);
        for (int attribute = ObjectRows; attribute <= Tint; ++attribute) {
            Describe(attribute, 4, GL_FLOAT, sizeof(MeshInstance), (attribute - ObjectRows) * sizeof(Vector4));
            glVertexAttribDivisor(attribute, 1);
        }
    }
};

}

MeshInstance MeshInstance::At(const Matrix4& matrix, Color tint) {
    const Matrix4 rows = glm::transpose(matrix);
    return {{rows[0], rows[1], rows[2]}, tint};
}

bool MeshInstance::IsMirrored() const {
    return Dot(Vector3(rows[0]), Cross(rows[1], rows[2])) < 0;
}

AppStatic<GpuMesh::Copying> GpuMesh::copying;

Graphics::CoarserCopies Graphics::CopiesInHand() {
    CoarserCopies inHand;
    if (GpuMesh::Copying* const copying = GpuMesh::copying.IfMade()) {
        inHand.waiting = int(copying->waiting.size());
        inHand.mostBytesGiven = copying->mostBytesGiven;
        inHand.kept = copying->kept;
        for (const auto& making : copying->begun)
            if (!making->isDone) inHand.bytesGiven += making->bytesGiven;
    }
    return inHand;
}

GpuMesh::Making::Making() {
    ++copying->kept;
}

GpuMesh::Making::~Making() {
    if (Copying* const copies = copying.IfMade()) --copies->kept;
}

GpuMesh::~GpuMesh() {
    DropCopiesBeingMade();
}

const GpuMesh& GpuMesh::Of(Mesh& mesh) {
    BeginWaitingCopies();
    if (!mesh.gpu) {
        mesh.gpu = std::make_unique<GpuMesh>();
        mesh.gpu->source = &mesh;
    }
    GpuMesh& gpu = *mesh.gpu;
    if (gpu.version == mesh.version) {
        if (gpu.making && Time::FrameCount() >= gpu.making->dueFrame && gpu.making->job.IsCompleted()) gpu.TakeCopies();
        // It has stopped changing, as a warped cake layer does once it is made: from now on it is drawn like one
        // that never changed.
        if (gpu.isDrawable && gpu.IsSettled() && TakeSimplifyingTurn()) {
            gpu.isStatic = true;
            gpu.MakeCopies();
        }
        return gpu;
    }
    const auto fault = mesh.data.FindFault();
    if (fault) Log::Error("Cannot draw {}: {}", mesh.Describe(), *fault);
    gpu.isDrawable = !fault && !mesh.data.indices.empty();
    gpu.version = mesh.version;
    // A shape that bends is likely to bend again, so it is drawn as it is until it has stood still.
    if (gpu.isDrawable) gpu.Upload(mesh.data, gpu.serial == 0 && !Bends(mesh.data));
    gpu.serial = Gpu::Get().NextSerial();
    gpu.changedFrame = Time::FrameCount();
    return gpu;
}

bool GpuMesh::IsSettled() const {
    return !isStatic && Time::FrameCount() - changedFrame >= FramesToSettle;
}

void GpuMesh::Upload(const MeshData& data, bool asStatic) {
    const FrameSection section("mesh upload");
    std::vector<PackedVertex> packed(data.positions.size());
    // A large mesh is packed on all cores.
    struct Found {
        bool crumb = false, mirror = false;
    };
    std::vector<Found> found((packed.size() + VerticesPerBatch - 1) / VerticesPerBatch);
    ParallelFor(
        int(found.size()),
        [&](int batch) {
            const size_t end = std::min(packed.size(), size_t(batch + 1) * VerticesPerBatch);
            for (size_t i = size_t(batch) * VerticesPerBatch; i < end; ++i) {
                const auto pick = [i](const auto& list, const auto& fallback) {
                    return list.empty() ? fallback : list[i];
                };
                packed[i] = {data.positions[i],
                             pick(data.normals, Axis::Back),
                             Color32::From(pick(data.colors, Color::White)),
                             Color32::From(Color::FromVector(pick(data.finishes, MeshData::PlainFinish))),
                             pick(data.uvs, Vector2()),
                             pick(data.uvs2, pick(data.uvs, Vector2()))};
                found[batch].crumb |= packed[i].finish.a > 0;
                found[batch].mirror |= packed[i].finish.r > 127 || packed[i].finish.g > 0;
            }
        },
        1);
    hasCrumb = std::ranges::any_of(found, &Found::crumb);
    mirrors = std::ranges::any_of(found, &Found::mirror);

    // A mesh that is changing is drawn as it is, and one that is new is drawn whole until its copies are made.
    DropCopiesBeingMade();
    isStatic = asStatic;
    levels.clear();
    clusters.clear();

    const Streams& streams = Singleton<Streams>();
    const GLenum usage = asStatic ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBindVertexArray(layout);
    Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, indices, data.indices, usage);
    Fill<PackedVertex>(GL_ARRAY_BUFFER, vertices, packed, usage);
    Describe(Position, 3, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, position));
    Describe(Normal, 3, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, normal));
    Describe(VertexColor, 4, GL_UNSIGNED_BYTE, sizeof(PackedVertex), offsetof(PackedVertex, color));
    Describe(Finish, 4, GL_UNSIGNED_BYTE, sizeof(PackedVertex), offsetof(PackedVertex, finish));
    Describe(Uv, 4, GL_FLOAT, sizeof(PackedVertex), offsetof(PackedVertex, uv));
    streams.DescribeInstances();
    if (asStatic) MakeCopies();
}

void GpuMesh::MakeCopies() {
    copying->waiting.push_back(this);
    isWaiting = true;
    BeginWaitingCopies();
}

void GpuMesh::BeginWaitingCopies() {
    Copying* const copies = copying.IfMade();
    if (!copies) return;
    // What those done held is let go in the frame that they end in, or in the next.
    const int frame = Time::FrameCount();
    if (copies->waiting.empty() && (copies->begun.empty() || copies->checkedFrame == frame)) return;
    // With a fixed frame time the copies begun are waited for as a frame begins, once they are due or no longer
    // wanted, and when there is no room for more and the first is due, so that the same ones begin in each frame on
    // every run. Waiting for all of those begun a frame ago would hold up the frame after a new screen for all of its
    // meshes' copies.
    const bool waits = Time::IsFixed();
    std::vector<std::shared_ptr<Making>>& begun = copies->begun;
    if (!waits || copies->checkedFrame != frame) {
        std::erase_if(begun, [waits, frame](const std::shared_ptr<Making>& making) {
            if (!waits) return making->isDone.load();
            const bool due = !making->isWanted || frame >= making->dueFrame;
            return due && making->job.IsCompleted();
        });
    }
    copies->checkedFrame = frame;
    size_t given = 0;
    for (const auto& making : begun) given += making->bytesGiven;
    while (!copies->waiting.empty()) {
        GpuMesh& next = *copies->waiting.front();
        const size_t bytes = BytesGiven(next.source->data);
        if (!begun.empty() && given + bytes > Graphics::MostBytesForCoarserCopies) {
            if (!waits || (begun.front()->isWanted && frame < begun.front()->dueFrame)) return;
            begun.front()->job.IsCompleted();
            given -= begun.front()->bytesGiven;
            begun.erase(begun.begin());
            continue;
        }
        copies->waiting.pop_front();
        next.isWaiting = false;
        // One that has changed since will be uploaded again when it is next drawn.
        if (next.version != next.source->version) continue;
        next.BeginCopies();
        given += bytes;
        copies->mostBytesGiven = std::max(copies->mostBytesGiven, given);
    }
}

void GpuMesh::BeginCopies() {
    const MeshData& data = source->data;
    making = std::make_shared<Making>();
    // Room for the copies too, which come to about as many again: the memory that they are made in is then freed
    // into the pool of this thread, which the driver's buffers are taken from, and not into the worker's.
    making->detail.indices.reserve(data.indices.size() * 2);
    making->detail.indices.assign(data.indices.begin(), data.indices.end());
    making->askedFrame = Time::FrameCount();
    making->bytesGiven = BytesGiven(data);
    making->dueFrame = making->askedFrame + FramesToMakeCopies;
    if (Time::IsFixed()) {
        double& pace = copying->paceFrame;
        pace = std::max(pace, double(making->askedFrame)) +
               double(making->bytesGiven) / double(Graphics::BytesOfCoarserCopiesAFrame);
        making->dueFrame = std::max(making->dueFrame, int(std::ceil(pace)));
    }
    making->job = Job(
        [positions = data.positions, finest = Finest(data), &made = *making]() mutable {
            // Copies that are no longer wanted go as soon as they are made, here or by the thread that let them go.
            struct Ending {
                Making& made;
                ~Ending() {
                    made.isDone = true;
                    if (!made.isWanted) made.detail = {};
                }
            } ending{made};
            // What the worker was given goes as it ends, though the job is kept until its copies are taken.
            const std::vector<Vector3> ownPositions = std::move(positions);
            const std::vector<SubMesh> ownFinest = std::move(finest);
            MakeDetail(ownPositions, ownFinest, made.detail);
        },
        copying->worker);
    copying->begun.push_back(making);
}

void GpuMesh::TakeCopies() {
    const FrameSection section("taking coarser copies");
    const std::shared_ptr<Making> made = std::move(making);
    made->job.Complete();
    Detail& detail = made->detail;
    glBindVertexArray(layout);
    Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, indices, detail.indices, GL_STATIC_DRAW);
    // Copied, so that all that the worker's memory holds goes now.
    levels = detail.levels;
    clusters = detail.clusters;
    detail = {};
    takenFrame = Time::FrameCount();
}

void GpuMesh::DropCopiesBeingMade() {
    if (Copying* const copies = copying.IfMade(); copies && isWaiting) std::erase(copies->waiting, this);
    isWaiting = false;
    if (!making) return;
    // One being made goes once its worker is done with it, and is waited for as the application ends.
    making->isWanted = false;
    if (Copying* const copies = copying.IfMade(); copies && making->isDone) std::erase(copies->begun, making);
    making.reset();
}

size_t GpuMesh::BytesGiven(const MeshData& data) {
    return data.positions.size() * sizeof(Vector3) + data.indices.size() * sizeof(uint32_t);
}

bool GpuMesh::Bends(const MeshData& data) {
    return !data.blendShapes.empty() || !data.boneWeights.empty();
}

std::vector<SubMesh> GpuMesh::Finest(const MeshData& data) {
    std::vector<SubMesh> finest;
    for (int i = 0; i < data.SubMeshCount(); ++i) finest.push_back(data.GetSubMesh(i));
    return finest;
}

void GpuMesh::MakeDetail(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail) {
    if (!finest.empty() && detail.indices.size() >= FewestTrianglesToSimplify * 3) AddLevels(positions, finest, detail);
    const std::span<const uint32_t> all = detail.indices;
    for (size_t first = 0; first < all.size(); first += ClusterIndices) {
        Vector3 min(Infinity), max(-Infinity);
        for (const uint32_t index : all.subspan(first, std::min<size_t>(ClusterIndices, all.size() - first))) {
            min = glm::min(min, positions[index]);
            max = glm::max(max, positions[index]);
        }
        detail.clusters.push_back(Bounds::FromMinMax(min, max));
    }
}

std::vector<SubMesh> GpuMesh::VisibleRuns(SubMesh range, const Matrix4& toWorld, const View& view) const {
    if (clusters.size() < 2) return {range};
    std::vector<SubMesh> runs;
    const uint32_t end = range.firstIndex + range.indexCount;
    for (uint32_t from = range.firstIndex, to = 0; from < end; from = to) {
        to = std::min((from / ClusterIndices + 1) * ClusterIndices, end);
        if (!view.Sees(clusters[from / ClusterIndices].Transformed(toWorld))) continue;
        if (runs.empty() || runs.back().firstIndex + runs.back().indexCount != from) runs.push_back({from, 0});
        runs.back().indexCount += to - from;
    }
    return runs;
}

void GpuMesh::AddLevels(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail) {
    std::vector<uint32_t>& indices = detail.indices;
    std::vector<Level>& levels = detail.levels;
    size_t triangles = indices.size() / 3;
    for (int level = 1; level <= MostLevels; ++level) {
        const std::span<const SubMesh> previous =
            levels.empty() ? finest : std::span<const SubMesh>(levels.back().subMeshes);
        // Each level is made from the one before, so their errors add up.
        const float before = levels.empty() ? 0 : levels.back().error;
        Level next{.subMeshes = {}, .error = before};
        size_t kept = 0;
        std::vector<uint32_t> simplified;
        for (const SubMesh& range : previous) {
            simplified.resize(range.indexCount);
            float error = 0;
            // Borders are where pieces of different colours or finishes meet, so they stay.
            simplified.resize(meshopt_simplify(simplified.data(), indices.data() + range.firstIndex, range.indexCount,
                                               &positions[0].x, positions.size(), sizeof(Vector3),
                                               range.indexCount / 2 / 3 * 3, 0.05f, meshopt_SimplifyLockBorder,
                                               &error));
            next.subMeshes.push_back({uint32_t(indices.size()), uint32_t(simplified.size())});
            next.error = std::max(next.error, before + error);
            indices.insert(indices.end(), simplified.begin(), simplified.end());
            kept += simplified.size() / 3;
        }
        if (kept > triangles * 4 / 5) {
            indices.resize(next.subMeshes.front().firstIndex);
            break;
        }
        levels.push_back(std::move(next));
        triangles = kept;
    }
}

int GpuMesh::LevelFor(float pixelsAcross, int takenBy) const {
    int chosen = 0;
    if (takenFrame > takenBy) return chosen;
    for (int level = 1; level <= int(levels.size()); ++level) {
        if (levels[level - 1].error * pixelsAcross > VisibleError) break;
        chosen = level;
    }
    return chosen;
}

SubMesh GpuMesh::Range(int index, SubMesh whole, int level) const {
    if (level == 0 || level > int(levels.size())) return whole;
    const auto& subMeshes = levels[level - 1].subMeshes;
    return subMeshes[std::min(size_t(index), subMeshes.size() - 1)];
}

void GpuMesh::Draw(std::span<const SubMesh> runs, std::span<const MeshInstance> instances) const {
    Fill(GL_ARRAY_BUFFER, Singleton<Streams>().instances, instances, GL_STREAM_DRAW);
    glBindVertexArray(layout);
    for (const SubMesh& range : runs) {
        const DrawStates::Draw draw(DrawStates::Vertices::Mesh);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(range.firstIndex * sizeof(uint32_t)),
                                GLsizei(instances.size()));
    }
}

void DrawBatch(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices) {
    const Streams& streams = Singleton<Streams>();
    const MeshInstance inPlace;
    glBindVertexArray(streams.batchLayout);
    glVertexAttrib3f(Normal, 0, 0, -1);
    Fill<MeshInstance>(GL_ARRAY_BUFFER, streams.instances, {&inPlace, 1}, GL_STREAM_DRAW);
    Fill(GL_ARRAY_BUFFER, streams.batchVertices, vertices, GL_STREAM_DRAW);
    Fill(GL_ELEMENT_ARRAY_BUFFER, streams.batchIndices, indices, GL_STREAM_DRAW);
    const DrawStates::Draw draw(DrawStates::Vertices::Batch);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr, 1);
}

}
