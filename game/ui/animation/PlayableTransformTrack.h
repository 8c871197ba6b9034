#pragma once

#include "engine/animation/timeline/TimelineTrack.h"
#include "engine/core/math/AnimationCurve.h"

namespace Corvane::Project {

/// Moves or reparents the bound object, with `PlayableLerpAsset` and `PlayableSetTransformAsset` clips. Weights are
/// not used: where clips overlap, the last one wins.
class PlayableTransformTrack : public TrackOf<TimelineClip> {
public:
    static void Reflect(TypeBuilder<PlayableTransformTrack>& type);
    void OnValidate(Validation& validation);
};

/// Takes the object from the world pose and local scale of one object to those of another.
class PlayableLerpAsset : public TimelineClip {
public:
    static void Reflect(TypeBuilder<PlayableLerpAsset>& type);
    std::shared_ptr<ClipBehaviour> CreateBehaviour() const override;

    Ref<SceneObject> from, to;
    /// From the clip's normalised time to the amount, which may leave 0..1.
    AnimationCurve ease = AnimationCurve::Linear(0, 0, 1, 1);
    /// Poses the object in the late update, after everything else that animates `from` and `to`.
    bool shouldUseLateUpdate = false;
};

/// The transform will always be set on either the originalParent or on the parent; it keeps its world pose.
class PlayableSetTransformAsset : public TimelineClip {
public:
    static void Reflect(TypeBuilder<PlayableSetTransformAsset>& type);
    std::shared_ptr<ClipBehaviour> CreateBehaviour() const override;

    Ref<SceneObject> parent, originalParent;
};

}
