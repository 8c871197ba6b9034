/*
 * Saves how a stack of cake layers came out and rebuilds it from the record. GenerateResults looks
 * up each recorded layer among the step's objects, moves those that landed under a shared group,
 * poses them and restores their buttercream, and hides those that missed. GenerateNoInputResults
 * makes up such a record from random drops, judging each against the last layer that landed, then
 * stores it and runs the same rebuild. Both ways end with the step marked as generated.
 */
#include "game/minigames/building/stacking/StackingStorage.h"

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "framework/core/json/JsonMarks.h"
#include "game/minigames/building/stacking/StackingButterCreamLayer.h"
#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"

namespace Corvane::Project {
namespace {

using namespace MiniGameStepUtilities;

// Reuses the object that already has the step's output id, so that running again for the same id
// adds no second group. A step without an output id gets no group, and its layers then stay under
// the parents they have.
Ref<SceneObject> FindOrMakeGroup(StepRef step, ResultsRef results) {
    const Ref<ReferenceId> outputId = CheckedCast<IStackingCakesConfig>(step->Config())->OutputID();
    if (!outputId) return nullptr;
    if (const Ref<SceneObject> earlier = GetObjectForId(outputId, step, results)) return earlier;
    const Ref<SceneObject> group = SceneObject::Create("Stacking Group");
    group->AddComponent<StackingResultGroup>()->SetReferenceId(outputId);
    results->AddResultToStep(step, group, true);
    return group;
}

void ShowButtercream(const StackingOutputData& data, const SceneObject& layer) {
    const auto surface = layer.GetComponentInChildren<StackingButterCreamLayer>();
    const int size = data.textureSize;
    // A layer without a surface, or one saved with size 0 and no bytes, is an ordinary case and
    // passes silently. Size 0 with bytes left over counts as a mismatch and is reported below.
    if (!surface || (size == 0 && data.textureData.data.empty())) return;
    // The range is checked before the product, so the square is at most 1024 * 1024 = 1048576.
    // Spare bytes are accepted: size 2 needs 4 bytes, so 5 pass and 3 are refused.
    if (size <= 0 || size > StackingOutputData::MaxTextureSize || data.textureData.data.size() < size_t(size) * size)
        return Log::Warning("The buttercream of {} doesn't match its size, and is left out", layer.Name());
    const Ref<Texture> texture = MakeAsset<Texture>(Vector2Int(size));
    texture->SetAssetName("Buttercream Texture Data");
    const std::span<Color32> pixels = texture->Edit<Color32>();
    // Only red carries the buttercream, the channel that UpdateTexture saved.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {data.textureData.data[i], 0, 0, 0};
    surface->SetTexture(texture);
}

}

void StackingOutputData::Reflect(TypeBuilder<StackingOutputData>& type) {
    type.Record()
        .Field("existsOnStack", &StackingOutputData::existsOnStack)
        .Field("targetLayer", &StackingOutputData::targetLayer)
        .Field("position", &StackingOutputData::position)
        .Field("rotation", &StackingOutputData::rotation)
        .Field("textureSize", &StackingOutputData::textureSize)
        .Field("textureData", &StackingOutputData::textureData);
}

void StackingOutputData::UpdateData(bool onStack, Ref<ReferenceId> target, Vector3 localPosition,
                                    Quaternion localRotation) {
    existsOnStack = onStack;
    targetLayer = std::move(target);
    position = localPosition;
    rotation = localRotation;
}

// The buffer is zeroed to the full square before copying, so a short grid can't leave old bytes
// behind: size 4 with 10 cells stores 16 bytes, the last 6 of them 0. Cells beyond the square are
// dropped.
void StackingOutputData::UpdateTexture(std::span<const Color32> grid, int gridSize) {
    textureSize = gridSize;
    textureData.data.assign(size_t(gridSize) * gridSize, 0);
    for (size_t i = 0; i < std::min(grid.size(), textureData.data.size()); ++i) textureData.data[i] = grid[i].r;
}

void StackingRecord::Reflect(TypeBuilder<StackingRecord>& type) {
    type.Base<StepRecord>().Record().Mark(JsonContent{"layers"}).Field("layers", &StackingRecord::layers);
}

// Refuses more than 64 layers, and any position or rotation with an infinite or NaN part, which
// would spoil the pose of a scene object. Buttercream isn't judged here but in ShowButtercream, so
// a bad texture costs one layer its cream and not the player the whole stack.
std::string StackingRecord::FindFault() const {
    if (layers.size() > MaxLayers) return "it has too many layers";
    const auto isPlaced = [](const StackingOutputData& layer) {
        return IsFinite(layer.position) && IsFinite(layer.rotation);
    };
    return std::ranges::all_of(layers, isPlaced) ? "" : "a layer's pose is not finite";
}

void StackingCakesStorage::SetResults(std::vector<StackingOutputData> layers) {
    StackingRecord stack;
    stack.layers = std::move(layers);
    SetSerializableData(std::move(stack));
}

void StackingCakesStorage::GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) {
    const auto stack = SerializableData();
    // A step with nothing stored is still marked, as a rebuilt one is.
    if (!stack || stack->layers.empty()) return results->MarkStepAsGenerated(step);
    const Ref<SceneObject> group = FindOrMakeGroup(step, results);
    // Gathered once, before the loop moves layers under the group, so reparenting can't change the
    // list that is searched.
    const auto stackables = GetComponentsInChildren<IStackableObject>(step, results);
    for (const StackingOutputData& data : stack->layers) {
        const Ref<IStackableObject> stackable = GetStackable(stackables, data.targetLayer);
        if (!stackable) continue;
        const Ref<SceneObject> layer = stackable->GetSceneObject();
        // A missed layer is only switched off; its parent and pose stay as they were.
        if (!data.existsOnStack) {
            layer->SetActive(false);
            continue;
        }
        if (group) {
            layer->SetParent(group);
            layer->SetActive(true);
        }
        // The saved pose is local, so it is set after SetParent; set before, the move to the group
        // could alter it.
        layer->SetLocalPosition(data.position);
        // FindFault asks only for finite numbers, so the rotation is brought to unit length here.
        layer->SetLocalRotation(Normalized(data.rotation));
        ShowButtercream(data, *layer);
    }
    results->MarkStepAsGenerated(step);
}

void StackingCakesStorage::GenerateNoInputResults(Ref<MiniGameSequenceStep> step,
                                                  Ref<SequenceGenerationResults> results) {
    const auto stackables = GetComponentsInChildren<IStackableObject>(step, results);
    std::vector<StackingOutputData> layers;
    // These describe the topmost layer that landed, and `top` is the point where the next one
    // rests. They change only on a landing, so after a miss the next layer aims at the same one.
    Ref<IStackableObject> previous;
    const StackingLayerConfig* previousSetting = nullptr;
    Quaternion previousRotation;
    Vector3 top;
    for (const StackingLayerConfig& setting : CheckedCast<IStackingCakesConfig>(step->Config())->LayerSettings()) {
        const Ref<IStackableObject> stackable = GetStackable(stackables, setting.targetId);
        if (!stackable) continue;
        const auto [drop, rotation] = CalculateDropData(setting);
        // The first layer found has nothing to miss and always lands. For later ones the
        // configured offset is taken off, which leaves the distance from the middle of the layer
        // below: a drop at x = 0.5 with an offset of 0.25 is judged as 0.25.
        const bool lands =
            !previous || WouldLandOn(*previous, *previousSetting, previousRotation, drop - setting.stackDropOffset);
        // Sideways the drop adds to the layer below, while its height is ignored because the layer
        // comes to rest on the stack. With top (1, 2, 0) and drop (0.5, 5, 0) the position is
        // (1.5, 2, 0), and a layer of height 1 then raises top to (1.5, 3, 0).
        const Vector3 position = top + Vector3(drop.x, 0, drop.z);
        // Misses are recorded as well, so that GenerateResults knows to hide those layers.
        layers.emplace_back().UpdateData(lands, setting.targetId, position, rotation);
        if (!lands) continue;
        previous = stackable;
        previousSetting = &setting;
        previousRotation = rotation;
        top = position + Axis::Up * stackable->Height();
    }
    SetResults(std::move(layers));
    GenerateResults(step, results);
}

bool StackingCakesStorage::WouldLandOn(const IStackableObject& below, const StackingLayerConfig& belowSetting,
                                       Quaternion belowRotation, Vector3 swing) {
    // Without a player the layer below has no buttercream, so its target is as small as it gets, unless it takes none.
    const Ref<SceneObject> layer = below.GetSceneObject();
    const bool creamed = belowSetting.applyButterCream && layer->GetComponentInChildren<StackingButterCreamLayer>();
    const float fill = creamed ? 0.0f : 1.0f;
    // With radii from 0.2 to 0.5, a swing of 0.3 misses a layer that takes buttercream, whose
    // target is 0.2, but lands on one that takes none, whose target is 0.5. A swing of exactly the
    // radius misses.
    if (!below.RaycastDropTargeted())
        return Length(swing) < Lerp(below.MinDropTargetRadius(), below.MaxDropTargetRadius(), fill);

    // Play casts straight down from above the stack onto a copy of the reference collider, scaled about that
    // collider's origin; so the height doesn't matter, only where the swing lies across the reference's own space.
    const Ref<MeshCollider> reference = below.RaycastDropTargetReferenceCollider();
    // The swing is given in the stack's axes, and undoing the lower layer's turn expresses it in
    // that layer's own.
    const Vector3 across = Inverse(belowRotation) * swing;
    const float scale = Lerp(below.MinDropTargetPercentage(), below.MaxDropTargetPercentage(), fill);
    // Dividing the point by the scale does the work of scaling the collider about its origin: at
    // scale 0.5, a point 0.4 out is tested as 0.8 against the full-size bounds.
    const Vector3 point = reference->Owner()->InverseTransformPoint(layer->TransformPoint(across)) / scale;
    const Bounds target = reference->mesh->LocalBounds();
    // The centre's own height stands in for the point's, so that only x and z decide.
    return target.Contains({point.x, target.center.y, point.z});
}

Ref<IStackableObject> StackingCakesStorage::GetStackable(std::span<const Ref<IStackableObject>> stackables,
                                                         const Ref<ReferenceId>& targetId) {
    for (const auto& stackable : stackables) {
        // A null target id matches nothing, not even a stackable whose own id is null.
        if (stackable && targetId && stackable->GetReferenceId() == targetId) return stackable;
    }
    return nullptr;
}

// One time, drawn between 0 and 10, drives both position and rotation, so the two belong to the
// same moment of the swing. A layer that doesn't move or doesn't rotate gets the default value for
// that part.
std::pair<Vector3, Quaternion> StackingCakesStorage::CalculateDropData(const StackingLayerConfig& setting) {
    const float time = Random::Shared().Range(0.0f, 10.0f);
    const LayerDropConfig& drop = *setting.dropConfig;
    return {drop.moves ? DropUtilities::GetDropPosition(setting, time) : Vector3(),
            drop.rotates ? DropUtilities::GetDropRotation(drop, 0, time) : Quaternion()};
}

void StackingResultGroup::Reflect(TypeBuilder<StackingResultGroup>& type) {
    type.Base<Component>().Field("referenceId", &StackingResultGroup::referenceId);
}

void StackingResultGroup::SetTargetActive(bool active) {
    // Collected before the group is switched, with inactive targets included, so that hidden ones
    // can be switched on again.
    const auto targets = Component::GetComponentsInChildren<IAssemblyTarget>(Inactive::Include);
    Owner()->SetActive(active);
    for (const auto& target : targets) {
        // Without this test the group would call itself without end.
        if (target != this) target->SetTargetActive(active);
    }
}

}
