/*
 * Rebuilds stored decorations in two ways: as whole objects that can be linked and jointed again,
 * or as looks alone, placed under a parent or a named target. The whole rebuild runs in passes,
 * because links and joints refer to other decorations by GUID: first all objects are created, then
 * they are dressed, then posed and coloured, and joints come last. The visual rebuild treats each
 * entry by itself and needs no such passes. In both, a bad entry is logged or skipped and the rest
 * goes on.
 */
#include "game/minigames/decorating/results/PlacementResultGenerators.h"

#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"

namespace Corvane::Project {
namespace {

// Refers to the entry in the record rather than copying it, so the list of placements must not
// change while these are in use.
struct Rebuilt {
    const PlacementData& data;
    Ref<DecorationObject> decoration;
};

bool IsUsable(const PlacementData& data) {
    const std::string fault = data.FindFault();
    if (!fault.empty()) Log::Error("A stored decoration is left out: {}", fault);
    return fault.empty();
}

// The first match wins. Empty entries are skipped, and the result is empty if nothing has the
// GUID.
Ref<IIdentifiable> FindByGuid(const std::vector<Ref<IIdentifiable>>& identifiables, const std::string& guid) {
    const auto found =
        std::ranges::find_if(identifiables, [&](const auto& one) { return one && one->GetGuid() == guid; });
    return found != identifiables.end() ? *found : nullptr;
}

void ApplyLink(const PlacementVisualLink& link, const std::vector<Ref<IIdentifiable>>& identifiables,
               const std::vector<Rebuilt>& rebuilt) {
    // The source may be any known object, but the wearer is looked for only among the decorations
    // rebuilt from this record. An entry that was left out earlier therefore loses its link here
    // as well.
    const Ref<IIdentifiable> source = FindByGuid(identifiables, link.visualGuid);
    const auto wearer = std::ranges::find_if(
        rebuilt, [&](const Rebuilt& one) { return one.data.guid == link.decorationAttachmentGuid; });
    if (!source || wearer == rebuilt.end()) {
        return Log::Error("Tried to apply visual links between objects but one of the objects does not exist!");
    }
    Ref<SceneObject> visual = source->GetSceneObject();
    // Inactive children count too, since an earlier step's object may be hidden until it is shown
    // as a result.
    const auto generated = visual->GetComponentInChildren<IGeneratedDecorationVisual>(Inactive::Include);
    // Three links are refused: one whose source is itself a decoration, one whose wearer already
    // sits below the visual, and one that asks for a copy of something that can't make one.
    if (source.Is<DecorationObject>() || wearer->decoration->Owner()->IsDescendantOf(visual) ||
        (link.instanceVisual && !generated)) {
        return Log::Error("A stored visual link is left out: it names something that can't be worn");
    }
    // Without the flag the decoration wears the earlier object itself, which then is no longer a
    // separate thing in the scene.
    if (link.instanceVisual) visual = generated->InstantiateCopy();
    ShowAsResult(*visual);
    wearer->decoration->ApplyVisual(visual, false, false);
}

// Needs a body on the object; Reconnect checks for one on both sides before it comes here.
void Stop(PlacementObject& object) {
    object.Rigidbody()->SetVelocity({});
    object.Rigidbody()->SetAngularVelocity({});
}

/// Makes the joint as it was made in play, by briefly putting both back where they stood then. Without `connectTo`,
/// whose object was not rebuilt, the decoration is held by the world where it was attached.
void Reconnect(const Rebuilt& rebuilt, const Ref<PlacementObject>& connectTo) {
    const auto& [data, decoration] = rebuilt;
    const DecorationConfig& config = *data.decorationConfig;
    // A joint needs a body on the decoration, a joint config, and a body on the parent if there is
    // one. Otherwise the decoration simply keeps the pose it has.
    if (!decoration->Rigidbody() || !config.jointConnectionConfig || (connectTo && !connectTo->Rigidbody())) return;
    // Nothing to hang on by parenting; and an attachment pose that was never written can't be stood in.
    if (!connectTo && (config.connectByParenting || data.originalAttachmentRotation == Quaternion(0, 0, 0, 0))) return;
    // A ring of decorations that each hang on the next has no end to walk to.
    for (Ref<PlacementObject> above = connectTo; above; above = above->Parent()) {
        // The walk sees the joints made so far. If A hangs on B and B on A, A is joined first; for
        // B the walk then goes from A to B, meets the decoration itself, and B stays loose.
        if (above == decoration) return Log::Error("A stored decoration is left loose: it hangs on itself");
    }
    const Ref<SceneObject> target = connectTo ? connectTo->Owner() : nullptr;
    // Remembered so that the parent can return to where it stands now, which may differ from where
    // it stood at the time of attachment.
    const Vector3 position = target ? target->Position() : Vector3();
    const Quaternion rotation = target ? target->Rotation() : Quaternion();

    if (target) target->SetPose(data.attachedObjectOriginalPosition, data.attachedObjectOriginalRotation);
    // A stored rotation may have any finite length, while a pose needs one of length 1.
    decoration->Owner()->SetPose(data.originalAttachmentPosition, Normalized(data.originalAttachmentRotation));
    // Both objects must stand in their old poses during this call, as the joint is made from how
    // they stand. Moving them back first would join them in their final poses instead.
    decoration->ConnectWithJoints(data.anchor, data.connectedAnchor, connectTo, nullptr);
    // The parent goes back to its remembered pose and the decoration to its stored one, which may
    // differ from the attachment pose if the joint gave way a little in play.
    if (target) target->SetPose(position, rotation);
    decoration->Owner()->SetPose(data.position, data.rotation);
    // Neither body should carry motion from being moved about into the simulation.
    Stop(*decoration);
    if (connectTo) Stop(*connectTo);
}

/// Empty when the entry is to be left out.
Ref<SceneObject> MakeVisual(const PlacementData& data, const Ref<SceneObject>& parent,
                            const GeneratedVisuals& generatedVisuals) {
    DecorationConfig& config = *data.decorationConfig;
    if (!config.useGeneratedVisual) {
        const Ref<SceneObject> original = config.VisualPrefab();
        // An entry with neither an attached id nor a parent to go under yields nothing, and so
        // does an item without a prefab; neither case is logged here.
        return (data.attachedId || parent) && original ? Instantiate(original, parent) : nullptr;
    }
    if (generatedVisuals.empty()) {
        Log::Error(
            "placement data references a generated visual, but no generated visuals were supplied (null or length 0)");
        return nullptr;
    }
    const auto match = FindGeneratedVisual(generatedVisuals, data.decorationConfig);
    if (!match) {
        LogMissingGeneratedVisual(config);
        return nullptr;
    }
    // Unlike the prefab branch, this makes a whole decoration to wear the copy, so the caller gets
    // the decoration's object and not the bare look.
    const Ref<DecorationObject> decoration = config.CreateInstance();
    WearCopyOf(*match, *decoration);
    decoration->Owner()->SetParent(parent);
    return decoration->Owner();
}

}

void PlacementResultGenerator::GenerateResults(std::vector<Ref<IIdentifiable>>& existingIdentifiables,
                                               const PlacementResults& resultsInput, const Ref<SceneObject>& parent,
                                               const Ref<SequenceGenerationResults>& generationResults,
                                               const Ref<MiniGameSequenceStep>& step,
                                               const Ref<ColorOutputManager>& colorOutputManager) {
    std::vector<Rebuilt> rebuilt;
    for (const PlacementData& data : resultsInput.placementDatas) {
        if (!IsUsable(data)) continue;
        const Ref<DecorationObject> decoration = data.decorationConfig->CreateInstance();
        decoration->Owner()->SetParent(parent);
        decoration->SetGuid(data.guid);
        // Kinematic bodies stay where they are posed, which matters because no joints are made in
        // this mode.
        if (!resultsInput.reconstructWithPhysics) decoration->OverrideRigidbodyPhysics(PhysicsConfig::Kinematic());
        rebuilt.push_back({data, decoration});
        // From here on, links and later entries can find this decoration by its GUID, just like
        // the objects of earlier steps.
        existingIdentifiables.push_back(decoration);
    }
    // Dressing comes before the modifiers and colours below, so that they work on a decoration
    // that already has its final look.
    for (const PlacementVisualLink& link : resultsInput.visualLinks) ApplyLink(link, existingIdentifiables, rebuilt);

    for (const auto& [data, decoration] : rebuilt) {
        decoration->Owner()->SetPose(data.position, data.rotation);
        ModifyDecoration(*decoration->Owner(), generationResults, step);
        ColorizeDecoration(*decoration->Owner(), colorOutputManager);
        decoration->DispatchUsedOutputEvent();
    }

    if (!resultsInput.reconstructWithPhysics) return;
    // This needs a pass of its own: a parent may come later in the record than what hangs on it,
    // and every decoration must have its final pose before Reconnect remembers it.
    for (const Rebuilt& one : rebuilt) {
        // A decoration that had no parent was loose, and stays so.
        const std::string& parentGuid = one.data.attachedObjectGuid;
        // A parent that isn't found, or isn't a placement object, arrives empty, and Reconnect
        // then holds the decoration by the world.
        if (!parentGuid.empty()) Reconnect(one, FindByGuid(existingIdentifiables, parentGuid).As<PlacementObject>());
    }
}

void PlacementResultVisualsGenerator::GenerateResults(
    const PlacementResults& resultsInput, const Ref<SceneObject>& parent,
    const Ref<ColorOutputManager>& colorOutputManager,
    const std::optional<std::vector<Ref<IAssemblyTarget>>>& assemblyTargets,
    const GeneratedVisuals& generatedDecorationVisuals) {
    for (const PlacementData& data : resultsInput.placementDatas) {
        if (!IsUsable(data)) continue;
        Ref<SceneObject> target;
        // The id is looked at only if targets are given. Without them, or without an id, the entry
        // stays under the parent.
        if (assemblyTargets && data.attachedId) {
            const auto named = std::ranges::find_if(
                *assemblyTargets, [&](const auto& one) { return one->GetReferenceId() == data.attachedId; });
            if (named == assemblyTargets->end()) {
                Log::Error("A stored decoration is left out: there is no {} to put it on", data.attachedId->Name());
                continue;
            }
            target = (*named)->TargetGameObject();
        }
        const Ref<SceneObject> visual = MakeVisual(data, parent, generatedDecorationVisuals);
        if (!visual) continue;

        visual->SetPose(data.position, data.rotation);
        if (target) {
            visual->SetParent(target);
            // With a target the stored pose is in the target's space. A stored (0, 1, 0) on an
            // unturned, unscaled target at (5, 0, 0) ends up at (5, 1, 0). It is set after the
            // change of parent, so it doesn't matter what that did to the pose.
            visual->SetLocalPosition(data.position);
            visual->SetLocalRotation(data.rotation);
        }
        const DecorationConfig& config = *data.decorationConfig;
        // Only looks made straight from the prefab get the in-flight override; a generated one is
        // left as it was copied.
        if (const auto flick = visual->GetComponent<ItemFlickTransformOverride>();
            flick && !config.useGeneratedVisual) {
            flick->ApplyOverrideAdditive(TransformOverrideStage::InFlight, true);
        }
        if (config.additionalVisualPrefab.IsValid())
            ResetLocal(Instantiate(config.additionalVisualPrefab.Get(), visual));
        ColorizeDecoration(*visual, colorOutputManager);
        if (resultsInput.reconstructWithPhysics) continue;
        // Without physics the bodies go, inactive children's too, so that nothing falls or is
        // pushed away from its stored pose.
        for (const Ref<Rigidbody>& body : visual->GetComponentsInChildren<Rigidbody>(Inactive::Include)) Destroy(body);
    }
}

}
