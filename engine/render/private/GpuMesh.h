#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/private/Gpu.h"

#include <atomic>
#include <deque>
#include <limits>

namespace Corvane::Engine {

/// Where one copy of a mesh is drawn.
struct MeshInstance {
    /// The first three rows of its matrix.
    std::array<Vector4, 3> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
    Color tint = Color::White;

    static MeshInstance At(const Matrix4& matrix, Color tint);
    Matrix4 ToWorld() const { return glm::transpose(Matrix4(rows[0], rows[1], rows[2], {0, 0, 0, 1})); }
    /// Its triangles wind the other way.
    bool IsMirrored() const;
};

/// A mesh's copy on the graphics card.
struct GpuMesh {
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    /// Copies still being made are left to their worker.
    ~GpuMesh();

    /// Uploads what has changed, and takes the coarser copies that a worker has made.
    static const GpuMesh& Of(Mesh& mesh);
    void Draw(std::span<const SubMesh> runs, std::span<const MeshInstance> instances) const;

    /// The runs of `range` that may be in view. A wall is mostly outside the picture, and its triangles there are dear.
    std::vector<SubMesh> VisibleRuns(SubMesh range, const Matrix4& toWorld, const View& view) const;

    /// The coarsest level of detail whose outline strays from the mesh's by less than a fraction of a pixel, for a mesh
    /// `pixelsAcross` wide on the screen, of those it had by frame `takenBy`. Level 0 is the mesh itself; a mesh has
    /// others once it has stopped changing: from its first upload, or after it has stayed as it is for
    /// `FramesToSettle` frames of drawing, as one that bends must from the first. They are made on a worker, never in
    /// the frame: until they are there, the mesh is drawn whole.
    int LevelFor(float pixelsAcross, int takenBy = std::numeric_limits<int>::max()) const;
    /// Sub-mesh `index` at a level of detail from `LevelFor`.
    SubMesh Range(int index, SubMesh whole, int level) const;

    /// How long a mesh that changed after its first upload must stay unchanged before it is treated as still.
    static constexpr int FramesToSettle = 30;
    /// How many frames after their worker began them a mesh's coarser copies are taken at the earliest. With a fixed
    /// frame time they are waited for then, or once the worker would have made them at a steady pace, so that a test
    /// sees them arrive in the same frame on every run; on a busy machine a worker needs a few frames for the copies
    /// of all that a new screen shows.
    static constexpr int FramesToMakeCopies = Graphics::FramesToCoarserCopies;

    /// Differs between any two uploads.
    uint64_t serial = 0;
    bool isDrawable = false;
    bool hasCrumb = false;
    /// Some of it is metal, or glossy enough to mirror its surroundings.
    bool mirrors = false;

private:
    struct Level {
        std::vector<SubMesh> subMeshes;
        /// How far its outline may stray, as a fraction of the mesh's size.
        float error;
    };
    /// The indices of the coarser copies after the mesh's own, and the boxes round the clusters of all of them.
    struct Detail {
        std::vector<uint32_t> indices;
        std::vector<Level> levels;
        std::vector<Bounds> clusters;
    };
    /// Copies that a worker is making, and the frame in which it began.
    struct Making {
        Making();
        Making(const Making&) = delete;
        ~Making();

        Detail detail;
        int askedFrame = 0;
        /// The frame from which they are taken once made; with a fixed frame time, waited for then.
        int dueFrame = 0;
        /// What the worker was given: the mesh's positions and indices, which it lets go as it ends.
        size_t bytesGiven = 0;
        /// Set by the worker as it ends, so that copies that are no longer wanted can be dropped without waiting.
        std::atomic<bool> isDone = false;
        /// Cleared as the mesh lets them go, so that the worker drops them as it ends.
        std::atomic<bool> isWanted = true;
        /// Last, so that it is waited for before the rest goes.
        Job job;
    };
    /// The meshes whose copies are wanted, and the copies being made, for all meshes. One worker makes them, so that
    /// the memory that it needs for a large mesh is held once; and as each is given a copy of its mesh's data when it
    /// begins, only so many are begun at a time, and the rest wait with nothing but the mesh they are for.
    struct Copying {
        /// First, so that it ends after the jobs it runs.
        JobLane worker;
        std::deque<GpuMesh*> waiting;
        /// Begun and not known to be done, including those that are no longer wanted.
        std::vector<std::shared_ptr<Making>> begun;
        int checkedFrame = -1;
        /// With a fixed frame time, the frame by which the worker would be done with all that it was given, at the pace
        /// it is taken to keep.
        double paceFrame = 0;
        size_t mostBytesGiven = 0;
        /// How many copies there are that have not been let go, whether wanted or not.
        int kept = 0;
    };

    /// Uploads the mesh itself. A static upload then has a worker make its coarser copies.
    void Upload(const MeshData& data, bool asStatic);
    /// Asks for the coarser copies and the boxes round the clusters, which a worker makes once there is room.
    void MakeCopies();
    /// Gives the worker the copies that wait, as far as there is room, and lets go of what those done held.
    static void BeginWaitingCopies();
    /// Has the worker make the copies of `source`.
    void BeginCopies();
    /// Takes the copies that a worker has made.
    void TakeCopies();
    /// Leaves the copies being made, if any, to their worker, or stops waiting for them.
    void DropCopiesBeingMade();
    /// It changed after its first upload, and has not changed for a while since.
    bool IsSettled() const;
    /// What the worker is given of `data` to make its copies.
    static size_t BytesGiven(const MeshData& data);
    /// It has blend shapes or bones: whether they are applied to it or to a copy, it is bent on the processor.
    static bool Bends(const MeshData& data);
    /// The sub-meshes to simplify.
    static std::vector<SubMesh> Finest(const MeshData& data);
    /// Adds the coarser copies and the boxes to `detail`, which holds the mesh's own indices.
    static void MakeDetail(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail);
    /// Appends coarser copies of the sub-meshes to `detail.indices`.
    static void AddLevels(std::span<const Vector3> positions, std::span<const SubMesh> finest, Detail& detail);

    GlName layout{GlName::VertexArray}, vertices{GlName::Buffer}, indices{GlName::Buffer};
    int version = 0;
    /// The frame of the last change that was uploaded.
    int changedFrame = 0;
    bool isStatic = false;
    /// The box round each `ClusterIndices` indices. Only for a mesh that has its copies.
    std::vector<Bounds> clusters;
    std::vector<Level> levels;
    /// The frame in which `levels` were taken.
    int takenFrame = 0;
    /// The mesh this belongs to, whose data the copies are made of.
    const Mesh* source = nullptr;
    std::shared_ptr<Making> making;
    bool isWaiting = false;
    static AppStatic<Copying> copying;

    friend Graphics::CoarserCopies Graphics::CopiesInHand();
};

/// Draws triangles that are thrown away afterwards.
void DrawBatch(std::span<const BatchVertex> vertices, std::span<const uint32_t> indices);

}
