/*
 * Keeps a sculptable mesh whose vertices each slide along a few keys by a factor from 0 to 1.
 * InitializeWithShape reads the keys from the blend shapes and must come before the rest. Factor
 * changes move the welded vertices at once, but the drawn mesh follows only after UpdateMesh,
 * which starts a job on copies of the data; its result is taken over by the next update, or
 * immediately when forced. A search tree over the welded vertices serves the brushes and is
 * rebuilt by a separate job.
 */
#include "game/minigames/shaping/sculpting/SculptingTarget.h"

#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/interaction/MathfEx.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"
#include "game/minigames/shaping/sculpting/SculptingStorage.h"

namespace Corvane::Project {
namespace {

constexpr std::string_view KeyIndexError = "We only support up to 4 blend shapes for sculpting.";

}

// Throws instead of clamping, so a shape with more contributing entries than MaxKeys fails while
// it is initialized and not later with wrong positions.
int SculptingVertexData::CheckedIndex(int index) {
    if (index < 0 || index >= MaxKeys) throw Error(KeyIndexError);
    return index;
}

void SculptingVertexData::SetInterpolationPoint(int index, float interpolationPoint, Vector3 position) {
    keys[CheckedIndex(index)] = {interpolationPoint, position};
    // The cached position was computed from the old keys. Whatever changes a key or the factor has
    // to clear this flag, or CalculatePosition goes on returning the old point.
    hasCachedCurveValues = false;
}

const VertexKey& SculptingVertexData::GetKey(int index) const {
    return keys[CheckedIndex(index)];
}

void SculptingVertexData::SetFactor(float factor) {
    // A value that is not a number leaves the vertex where it is.
    if (std::isnan(factor)) return;
    currentFactor = std::clamp(factor, 0.0f, 1.0f);
    hasCachedCurveValues = false;
}

// Adds to the factor and stops at the ends: 0.9 plus 0.3 gives 1. Unlike SetFactor it marks the
// vertex as worked, even if the clamped factor did not change, and that mark is what
// GetModifiedVertexFraction counts.
void SculptingVertexData::AddFactor(float delta) {
    if (std::isnan(delta)) return;
    currentFactor = std::clamp(currentFactor + delta, 0.0f, 1.0f);
    hasCachedCurveValues = false;
    hasFactorAdded = true;
}

Vector3 SculptingVertexData::CalculatePosition() {
    if (!hasCachedCurveValues) {
        cachedVertexPosition = GetPointForFactor(currentFactor);
        hasCachedCurveValues = true;
    }
    return cachedVertexPosition;
}

// Walks the keys in ascending order and blends between the two around the factor. With keys at 0,
// 0.5 and 1, a factor of 0.75 passes the first pair, since it is not below 0.5, and lands halfway
// between the second and third. Below the first key the first position holds, and from the last
// key on the last one.
Vector3 SculptingVertexData::GetPointForFactor(float factor) const {
    const int n = std::clamp(blendShapeCount, 1, MaxKeys);
    if (n == 1) return keys[0].position;
    for (int i = 0; i < n - 1; ++i) {
        const VertexKey& a = keys[i];
        const VertexKey& b = keys[i + 1];
        // At exactly a key's time the search moves on, so of two keys with the same time the later
        // one counts from there.
        if (factor >= b.time) continue;
        if (factor <= a.time) return a.position;
        const float span = b.time - a.time;
        const float t = span > 0 ? std::clamp((factor - a.time) / span, 0.0f, 1.0f) : 1.0f;
        return a.position + (b.position - a.position) * t;
    }
    return keys[n - 1].position;
}

// Colour and dirtiness are independent: skipColor leaves the dirtiness to be set all the same.
// Without a slot, every colorized config takes its colour; with one, only the configs for that
// slot do, which lets a single colour be refreshed.
void SculptMaterialHelper::ApplyMaterialProperties(std::optional<ColorSlot> slot, const SculptMaterialConfig& config,
                                                   Material& material, bool skipColor) const {
    if (!skipColor && config.isColorized) {
        if (!colorOutputManager)
            Log::Error("A sculpt material config has the Apply Color Output flag, but no color output manager was "
                       "provided on initialization");
        else if (!slot || *slot == config.colorSlot)
            material.SetColor("_BaseColor", colorOutputManager->GetColorForSlot(config.colorSlot));
    }
    if (config.applyMixConsistency) {
        if (mixConsistencyOutputManager) {
            material.SetFloat("_DirtyState",
                              mixConsistencyOutputManager->GetDirtinessFactorForRecipeIndex(config.mixRecipeIndex));
            material.SetKeyword("_DIRTY_ON", true);
            // Leaves before the reset below, which is meant for materials without the effect and
            // for those whose mix manager is absent.
            return;
        }
        Log::Error("A sculpt material Config has the Apply Mix Consistency flag,but no Mix Consistency Output Manager "
                   "was provided on initialization.");
    }
    DisableDirtiness(material);
}

void SculptMaterialHelper::DisableDirtiness(Material& material) {
    material.SetKeyword("_DIRTY_ON", false);
    material.SetFloat("_DirtyState", 0);
}

void SculptingTarget::Reflect(TypeBuilder<SculptingTarget>& type) {
    type.Base<IdentifiableObject>().Field("sculptingShape", &SculptingTarget::sculptingShape);
}

void SculptingTarget::OnStart() {
    // A piece already set up by code is left alone, since initializing it again would throw away
    // its sculpt.
    if (!isInitialized && sculptingShape) InitializeWithShape(sculptingShape);
}

void SculptingTarget::OnUpdate() {
    FinishUVMeshGeneration();
}

void SculptingTarget::OnDestroy() {
    Release();
    Destroy(morphedUvMesh);
    Routine::StopAndClear(previewRoutine);
}

// Both flags are cleared with the handles, so that a later finish does not write old results into
// a mesh that has been replaced. The handles go first, because the jobs hold views of the buffers
// emptied after them.
void SculptingTarget::Release() {
    rebuildTreeHandle = Job();
    uvMeshGenerationHandle = Job();
    isRebuildingTree = isUvMeshBeingGenerated = false;
    nativeInVertices = {};
    nativeOutVertices = nativeOutNormals = {};
    nativeOutColors = {};
    nativeSubmeshTriangles = {};
    nativeInTriangles = {};
    nativeSmoothCalcOutNormals = nativeTriangleNormals = {};
    nativeSculptAmounts = {};
    jobInVertices = jobNormals = {};
    jobSculptAmounts = {};
    nativeVertexMapping = {};
    nativeNormalCurve.Dispose();
}

// Starts the piece over, dropping its sculpt, buffers and materials. With no shape or no valid
// reference mesh it ends uninitialized and draws nothing.
void SculptingTarget::InitializeWithShape(Ref<SculptingShape> shape) {
    if (!meshRenderer) meshRenderer = Owner()->GetOrAddComponent<MeshRenderer>();
    Release();
    // Comes after Release, which clears the flag that would let FinishUVMeshGeneration edit this
    // mesh.
    Destroy(std::exchange(morphedUvMesh, nullptr));
    vertexInfos.clear();
    meshRenderer->mesh = nullptr;
    sculptingShape = std::move(shape);
    isInitialized = false;
    if (!sculptingShape || !sculptingShape->ReferenceMesh().IsValid()) return;

    isInitialized = true;
    referenceMesh = sculptingShape->ReferenceMesh().Get();
    // A copy for this piece alone, because its positions, normals and finishes are rewritten with
    // every rebuild; the shared asset must keep its form. The reference mesh is only read and
    // needs no copy.
    if (sculptingShape->UvReferenceMesh().IsValid()) morphedUvMesh = sculptingShape->UvReferenceMesh().Get()->Copy();
    meshRenderer->mesh = morphedUvMesh ? morphedUvMesh : referenceMesh;

    // One material per config, in the same order, because SetupMaterials addresses them by the
    // config's index.
    meshRenderer->materials.clear();
    for (const SculptMaterialConfig& config : sculptingShape->MaterialConfigs()) {
        const Ref<Material> material = config.material.IsValid() ? config.material.Get() : Material::DefaultLit();
        meshRenderer->materials.push_back(material);
    }

    const MeshData& data = referenceMesh->Data();
    vertexInfos.assign(data.VertexCount(), SculptingVertexData(sculptingShape->GetContributingBlendShapeCount()));

    const auto& entries = sculptingShape->SculptingShapes();
    // The list needs at least the reference mesh's own entry: at() throws on an empty one.
    const SculptingShapeMesh& base = entries.at(0);
    if (base.contribute) {
        const int key = sculptingShape->GetMeshKeyIndex(base);
        for (int i = 0; i < data.VertexCount(); ++i)
            vertexInfos[i].SetInterpolationPoint(key, base.interpolationPoint, data.positions[i]);
    }
    for (int k = 0; k < std::ssize(data.blendShapes); ++k) {
        if (k + 1 >= std::ssize(entries)) {
            Log::Error("Tried to apply blend shape {} to the sculpting target but the sculpting shape does not have "
                       "this in the SculptMesh array. Please check the SculptingShape config.",
                       k);
            continue;
        }
        // Entry 0 is the reference mesh, so blend shape k belongs to entry k + 1: blend shape 0
        // takes its point from entry 1.
        const SculptingShapeMesh& entry = entries[k + 1];
        if (!entry.contribute) continue;
        const int key = sculptingShape->GetMeshKeyIndex(entry);
        const std::vector<Vector3>& deltas = data.blendShapes[k].deltas;
        for (int i = 0; i < data.VertexCount(); ++i) {
            // Blend shapes store offsets, while a key holds a full position, hence the sum below.
            // A vertex beyond the end of the offsets stays at its reference position.
            const Vector3 delta = i < std::ssize(deltas) ? deltas[i] : Vector3(0);
            vertexInfos[i].SetInterpolationPoint(key, entry.interpolationPoint, data.positions[i] + delta);
        }
    }

    // The order counts. The containers must have their sizes before they are written to, and the
    // mapping has to compare the two meshes in their reference form, before factor 0 moves the
    // vertices to their first key.
    InitializeNativeContainers();
    GenerateUvMeshIndexMapping();
    ApplyFactorToAllVertices(0);
}

// Initializes this piece from scratch and then replays the factors, so the two share no buffers
// and can be sculpted apart. It also takes over the GUID and the reference id, and is drawn in its
// final form on return.
void SculptingTarget::CopySculptFrom(SculptingTarget& original) {
    InitializeWithShape(original.sculptingShape);
    if (!isInitialized) return;
    for (int i = 0; i < VertexCount(); ++i) SetVertexFactor(i, original.GetVertexFactor(i));
    SetGuid(original.GetGuid());
    referenceId = original.referenceId;
    UpdateMesh(true);
}

void SculptingTarget::InitializeNativeContainers() {
    const MeshData& data = referenceMesh->Data();
    nativeInTriangles = data.indices;
    for (int subMesh = 0; subMesh < data.SubMeshCount(); ++subMesh) {
        const SubMesh range = data.GetSubMesh(subMesh);
        nativeSubmeshTriangles.emplace_back(data.indices.begin() + range.firstIndex,
                                            data.indices.begin() + range.firstIndex + range.indexCount);
    }
    nativeNormalCurve.Update(&sculptingShape->NormalStrengthCurve());
    const size_t vertices = size_t(data.VertexCount());
    nativeInVertices.assign(vertices, Vector3(0));
    nativeSmoothCalcOutNormals.assign(vertices, Vector3(0));
    nativeSculptAmounts.assign(vertices, 0);
    // Three indices make a triangle, so 36 indices need 12 normals.
    nativeTriangleNormals.assign(data.indices.size() / 3, Vector3(0));
    const size_t uvVertices = morphedUvMesh ? size_t(morphedUvMesh->Data().VertexCount()) : 0;
    nativeOutVertices.assign(uvVertices, Vector3(0));
    nativeOutNormals.assign(uvVertices, Vector3(0));
    nativeOutColors.assign(uvVertices, Color(0, 0, 0, 0));
    nativeVertexMapping.reserve(uvVertices);
}

// Decides which welded vertex each drawn vertex follows. Several drawn vertices may follow the
// same one, which keeps them together where the drawn mesh is split. If both references are the
// same mesh, each index maps to itself without a search.
void SculptingTarget::GenerateUvMeshIndexMapping() {
    const MeshData& data = referenceMesh->Data();
    nativeInVertices = data.positions;
    kdContainer.Rebuild(nativeInVertices);
    if (!morphedUvMesh) return;
    const std::vector<Vector3>& uvPositions = morphedUvMesh->Data().positions;
    const bool same = sculptingShape->UvReferenceMesh() == sculptingShape->ReferenceMesh();
    for (int i = 0; i < std::ssize(uvPositions); ++i)
        nativeVertexMapping[i] = same ? i : kdContainer.FindNearest(uvPositions[i]);
}

void SculptingTarget::StoreVertex(int index) {
    nativeInVertices[index] = vertexInfos[index].CalculatePosition();
}

// The position and the sculpt amount are updated along with the factor, as the rebuild reads those
// two arrays and not vertexInfos. The index is not checked and must lie within vertexInfos. The
// mesh itself waits for UpdateMesh.
void SculptingTarget::AddVertexFactor(int index, float delta) {
    SculptingVertexData& vertex = vertexInfos[index];
    vertex.AddFactor(delta);
    StoreVertex(index);
    nativeSculptAmounts[index] = vertex.CurrentFactor();
}

void SculptingTarget::SetVertexFactor(int index, float factor) {
    if (std::isnan(factor)) return;
    vertexInfos[index].SetFactor(factor);
    StoreVertex(index);
    nativeSculptAmounts[index] = factor;
}

void SculptingTarget::ApplyFactorToAllVertices(float factor) {
    for (int i = 0; i < VertexCount(); ++i) SetVertexFactor(i, factor);
}

// If brushes touched 50 of 200 vertices, this gives 0.25. Factors set directly, by a stored sculpt
// or by noise, do not count.
float SculptingTarget::GetModifiedVertexFraction() const {
    if (vertexInfos.empty()) return 0;
    const auto pushed = std::ranges::count_if(vertexInfos, &SculptingVertexData::HasFactorAdded);
    return float(pushed) / float(vertexInfos.size());
}

void SculptingTarget::RebuildTree() {
    // The running job reads treeVertices through a span, so it has to end before the assignment
    // below changes that array.
    CompleteRebuildTree();
    // The job reads a copy, so that brushes may go on changing the vertices meanwhile.
    treeVertices.assign(nativeInVertices.begin(), nativeInVertices.end());
    rebuildTreeHandle =
        Job([tree = &kdContainer, vertices = std::span<const Vector3>(treeVertices)] { tree->Rebuild(vertices); });
    isRebuildingTree = true;
}

void SculptingTarget::CompleteRebuildTree() {
    if (!isRebuildingTree) return;
    rebuildTreeHandle.Complete();
    isRebuildingTree = false;
}

// Waits for a rebuild in progress, so the tree is not searched while it is being written. Vertices
// moved since the last RebuildTree are still found at their earlier places.
void SculptingTarget::GetPointsInRadius(Vector3 localPosition, float radius, std::vector<int>& found) {
    CompleteRebuildTree();
    kdContainer.FindWithin(localPosition, radius, found);
}

// A record with another vertex count is refused whole, since its factors would land on the wrong
// vertices. The piece then keeps both its factors and its GUID.
void SculptingTarget::ApplySculptingData(const SculptingResultData& data) {
    const std::vector<float>& factors = data.Data();
    if (std::ssize(factors) != VertexCount()) {
        Log::Error("Could not apply sculping data since we have a different vertex count! Expected {} but got {}",
                   VertexCount(), factors.size());
        return;
    }
    for (int i = 0; i < VertexCount(); ++i) SetVertexFactor(i, factors[i]);
    SetGuid(data.Guid());
}

// Sets each factor from smooth noise at the vertex's reference position, replacing the sculpt that
// was there. The random offset picks another part of the noise on each call. With an offset of 10,
// a vertex at (2, 0, 0) samples (6, 5, 5).
void SculptingTarget::ApplyNoise() {
    if (!referenceMesh) return;
    const float offset = Random::Shared().Range(0.0f, 50000.0f);
    const std::vector<Vector3>& positions = referenceMesh->Data().positions;
    for (int i = 0; i < VertexCount(); ++i) {
        const Vector3 p = (Vector3(offset) + positions[i]) * 0.5f;
        SetVertexFactor(i, std::clamp(MathfEx::PerlinNoise3D(p.x, p.y, p.z), 0.0f, 1.0f));
    }
    UpdateMesh(false);
}

// Unforced, the drawn mesh changes when OnUpdate next finishes the job. Force it when the mesh is
// needed right away, as for a collider.
void SculptingTarget::UpdateMesh(bool forceUVComplete) {
    if (!referenceMesh) return;
    UpdateUVMesh();
    if (forceUVComplete) FinishUVMeshGeneration();
}

void SculptingTarget::UpdateUVMesh() {
    if (!morphedUvMesh) return;
    // A rebuild asked for before the last one was shown replaces it, which then shows first.
    FinishUVMeshGeneration();
    // The job reads copies of what the brushes write, taken now, so that they may write again before it ends, whatever
    // the order in which the brushes and this piece update.
    jobInVertices.assign(nativeInVertices.begin(), nativeInVertices.end());
    jobSculptAmounts.assign(nativeSculptAmounts.begin(), nativeSculptAmounts.end());
    // The sums start again each time, so that the light follows the surface as it is now.
    jobNormals.assign(nativeInVertices.size(), Vector3(0));
    const CalculateTriangleNormalsJob triangleNormals{jobInVertices, nativeInTriangles, nativeTriangleNormals};
    const AggregateTriangleNormalsJob normals{nativeInTriangles, nativeTriangleNormals, jobNormals};
    const GenerateSculptUVMeshJob uvMesh{&nativeVertexMapping, jobInVertices,    jobSculptAmounts,   jobNormals,
                                         nativeOutVertices,    nativeOutNormals, &nativeNormalCurve, nativeOutColors};
    // The three stages share one job and run in this order, because each reads what the one before
    // it wrote. The job works on views of the member arrays, so none of those may be resized until
    // it has completed.
    uvMeshGenerationHandle = Job([triangleNormals, normals, uvMesh] {
        triangleNormals.Run();
        normals.Execute();
        uvMesh.Run();
    });
    isUvMeshBeingGenerated = true;
}

void SculptingTarget::FinishUVMeshGeneration() {
    if (!isUvMeshBeingGenerated) return;
    uvMeshGenerationHandle.Complete();
    isUvMeshBeingGenerated = false;
    // Swapping hands over the new normals without a copy. The old ones left in jobNormals do no
    // harm, as the next rebuild resets that array to zero.
    nativeSmoothCalcOutNormals.swap(jobNormals);
    MeshData& data = morphedUvMesh->Edit();
    data.positions = nativeOutVertices;
    data.normals = nativeOutNormals;
    // The green channel tells how worked the surface is: the finish's crumb shows it.
    if (data.finishes.size() != nativeOutColors.size())
        data.finishes.assign(nativeOutColors.size(), MeshData::PlainFinish);
    for (size_t i = 0; i < nativeOutColors.size(); ++i) data.finishes[i].w = nativeOutColors[i].g;
}

Ref<Mesh> SculptingTarget::MeshResult() const {
    return meshRenderer ? meshRenderer->mesh : nullptr;
}

// Needs InitializeWithShape first, which fills the material list that the index refers to. The
// properties go to the renderer's own material for that index.
void SculptingTarget::SetupMaterials(std::optional<ColorSlot> slot, const SculptMaterialHelper* materialHelper,
                                     bool skipColor) {
    if (!materialHelper || !sculptingShape || !meshRenderer) return;
    const auto& configs = sculptingShape->MaterialConfigs();
    for (int i = 0; i < std::ssize(configs); ++i)
        materialHelper->ApplyMaterialProperties(slot, configs[i], *meshRenderer->OwnMaterial(i), skipColor);
}

void SculptingTarget::DrawAhead(std::span<const Ref<SceneObject>>) const {
    if (!sculptingShape || !meshRenderer) return;
    for (const auto& material : sculptingShape->PreviewMaterials()) {
        if (material.IsValid()) Graphics::DrawAhead(std::vector<Ref<Renderer>>{meshRenderer}, *material.Get());
    }
}

// The preview object is created on the first call and reused after that. Calling again during a
// preview stops the running one and starts over at full intensity.
void SculptingTarget::ShowPreview(float maxIntensity, float duration, float fadeDuration) {
    if (!sculptingShape || !sculptingShape->UvReferenceMesh().IsValid()) return;
    if (!previewRenderer) {
        const Ref<SceneObject> preview = SceneObject::Create(std::string(PreviewObjectName), Owner());
        preview->SetLocalPosition(Vector3(0));
        preview->SetLocalRotation(Quaternion());
        preview->SetLocalScale(Vector3(1));
        const Ref<SkinnedMeshRenderer> renderer = preview->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = sculptingShape->UvReferenceMesh().Get();
        // It shows where the sculpt is going: the key that is reached last, at full weight.
        const auto& entries = sculptingShape->SculptingShapes();
        int last = -1;
        for (int k = 0; k + 1 < std::ssize(entries); ++k) {
            // Only contributing entries are compared, and a tie goes to the later one: with points
            // 0.5, 1 and 1 after the reference mesh, last becomes 2. It counts blend shapes, so
            // its entry is at last + 1.
            if (entries[k + 1].contribute &&
                (last < 0 || entries[k + 1].interpolationPoint >= entries[last + 1].interpolationPoint))
                last = k;
        }
        if (last >= 0 && last < std::ssize(renderer->mesh->Data().blendShapes))
            renderer->SetBlendShapeWeight(last, 100);
        previewRenderer = renderer;
        for (const auto& material : sculptingShape->PreviewMaterials())
            if (material.IsValid()) previewRenderer->materials.push_back(material.Get());
    }
    Routine::StopAndStart(previewRoutine, PreviewEnumerator(maxIntensity, duration, fadeDuration), this);
}

Steps SculptingTarget::PreviewEnumerator(float maxIntensity, float duration, float fadeDuration) {
    previewRenderer->SetEnabled(true);
    previewRenderer->properties.SetFloat("_Intensity", maxIntensity);
    co_yield WaitForSeconds(duration);
    // Fades linearly to 0: with a maximum of 0.8 and a fade of 2 seconds, 0.5 seconds before the
    // end shows 0.25 * 0.8 = 0.2. A fade of 0 runs the loop once, at intensity 0.
    for (float t = fadeDuration; t >= 0; t -= Time::Delta()) {
        const float shown = fadeDuration > 0 ? std::clamp(t / fadeDuration, 0.0f, 1.0f) : 0.0f;
        // Tested again after each wait, since the preview object may be destroyed between frames.
        if (previewRenderer) previewRenderer->properties.SetFloat("_Intensity", shown * maxIntensity);
        co_yield NextFrame;
    }
    if (previewRenderer) previewRenderer->SetEnabled(false);
}

Ref<MeshCollider> SculptingTarget::GetOrAddMeshCollider() {
    const Ref<MeshCollider> collider = Owner()->GetOrAddComponent<MeshCollider>();
    // Assigned on every call, so that a collider from before a new initialization gets the current
    // mesh.
    collider->mesh = morphedUvMesh;
    return collider;
}

}
