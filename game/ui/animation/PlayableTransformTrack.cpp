/*
 * Supplies the run-time behaviours behind the track's two kinds of clip. A common base notes the
 * bound object and the normalised time in `ProcessFrame`, and calls `HandleExit` when the clip
 * pauses. The lerp behaviour poses the object, at once or in the late update; the other one
 * switches its parent. The assets only hold the authored data and create these behaviours from it.
 */
#include "game/ui/animation/PlayableTransformTrack.h"

#include "engine/animation/timeline/Tracks.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "framework/core/app/ApplicationUtility.h"

namespace Corvane::Project {
namespace {

// Shared part of both behaviours. Derived classes that override `ProcessFrame` must call this one
// first, because it sets the object and time that they work with.
class PlayableTransformBehaviour : public ClipBehaviour {
public:
    explicit PlayableTransformBehaviour(bool shouldUseLateUpdate) : shouldUseLateUpdate(shouldUseLateUpdate) {}

    void OnGraphStart() override {
        // Decided once per graph start; a graph that starts outside play mode or while quitting
        // gets no subscription.
        if (UsesLateUpdate())
            lateUpdate = ApplicationUtility::OnLateUpdateEvent() += {this, &PlayableTransformBehaviour::OnLateUpdate};
    }

    // The subscription calls into this object, so it ends with the graph.
    void OnGraphStop() override { lateUpdate.Reset(); }

    void ProcessFrame(const ClipFrame& frame) override {
        transformInstance = SceneObjectOf(frame.binding);
        normalizedTime = frame.NormalizedTime();
        didProcessFrame = true;
    }

    void OnPause(const ClipFrame& frame) override { HandleExit(frame.NormalizedTime()); }

protected:
    // Called when the clip pauses, with the normalised time at that moment.
    virtual void HandleExit(float exitTime) = 0;
    virtual void OnLateUpdateInFrame() {}

    bool HasTransformInstance() const { return bool(transformInstance); }

    const bool shouldUseLateUpdate;
    Subscription lateUpdate;
    Ref<SceneObject> transformInstance;
    float normalizedTime = 0;

private:
    bool UsesLateUpdate() const {
        return shouldUseLateUpdate && Application::IsPlaying() && !Application::IsQuitting();
    }

    void OnLateUpdate() {
        // Clears the flag as it reads it, so one processed frame leads to at most one late pose. A
        // late update without a processed frame before it leaves the object alone.
        if (std::exchange(didProcessFrame, false)) OnLateUpdateInFrame();
    }

    bool didProcessFrame = false;
};

// Blends between two objects that are read afresh for each pose, so they may move while the clip
// runs.
class PlayableLerpBehaviour : public PlayableTransformBehaviour {
public:
    explicit PlayableLerpBehaviour(const PlayableLerpAsset& asset)
        : PlayableTransformBehaviour(asset.shouldUseLateUpdate), from(asset.from), to(asset.to), ease(asset.ease) {}

    void ProcessFrame(const ClipFrame& frame) override {
        PlayableTransformBehaviour::ProcessFrame(frame);
        // In late mode the time is only noted here, and `OnLateUpdateInFrame` does the posing.
        if (!shouldUseLateUpdate) Pose(ease.Evaluate(normalizedTime));
    }

private:
    void HandleExit(float exitTime) override { Pose(exitTime); }
    void OnLateUpdateInFrame() override { Pose(ease.Evaluate(normalizedTime)); }

    void Pose(float amount) {
        // With the bound object or either end missing, the object keeps the pose it has.
        if (!HasTransformInstance() || !from || !to) return;
        const Quaternion start = from->Rotation();
        // A quaternion and its negative are the same rotation. If the dot product is -0.9,
        // negating the end makes it 0.9, and the blend takes the short way round; otherwise it
        // would take the long way.
        const Quaternion end = glm::dot(start, to->Rotation()) < 0 ? -to->Rotation() : to->Rotation();
        // The amount isn't clamped, so an ease can overshoot: 1.2 between x 0 and x 10 gives x 12.
        // The weighted sum of two rotations isn't of unit length, hence the normalising.
        transformInstance->SetPose(LerpUnclamped(from->Position(), to->Position(), amount),
                                   Normalized(start * (1 - amount) + end * amount));
        // Scale is blended in local space, unlike position and rotation, so the parents' scales
        // don't enter into it.
        transformInstance->SetLocalScale(LerpUnclamped(from->LocalScale(), to->LocalScale(), amount));
    }

    Ref<SceneObject> from, to;
    AnimationCurve ease;
};

// Holds the object under one parent while the clip runs and hands it to the other on exit. It
// never uses the late update.
class PlayableSetTransformBehaviour : public PlayableTransformBehaviour {
public:
    explicit PlayableSetTransformBehaviour(const PlayableSetTransformAsset& asset)
        : PlayableTransformBehaviour(false), targetParent(asset.parent), originalParent(asset.originalParent) {}

    void ProcessFrame(const ClipFrame& frame) override {
        PlayableTransformBehaviour::ProcessFrame(frame);
        Reparent(targetParent);
    }

private:
    void HandleExit(float) override { Reparent(originalParent); }

    void Reparent(const Ref<SceneObject>& parent) {
        // Runs on each processed frame, so the comparison avoids setting the same parent again and
        // again. An unset parent is skipped; it doesn't move the object to the root.
        if (HasTransformInstance() && parent && transformInstance->Parent() != parent)
            transformInstance->SetParent(parent);
    }

    Ref<SceneObject> targetParent, originalParent;
};

}

void PlayableTransformTrack::Reflect(TypeBuilder<PlayableTransformTrack>& type) {
    type.Base<TimelineTrack>().Field("clips", &PlayableTransformTrack::clips);
}

void PlayableTransformTrack::OnValidate(Validation& validation) {
    for (const auto& clip : clips) {
        // An empty slot fails as well, because casting a null pointer gives null.
        validation.Expect(dynamic_cast<PlayableLerpAsset*>(clip.get()) ||
                              dynamic_cast<PlayableSetTransformAsset*>(clip.get()),
                          "each clip must be a PlayableLerpAsset or a PlayableSetTransformAsset");
    }
}

void PlayableLerpAsset::Reflect(TypeBuilder<PlayableLerpAsset>& type) {
    type.Base<TimelineClip>()
        .Field("from", &PlayableLerpAsset::from)
        .Field("to", &PlayableLerpAsset::to)
        .Field("ease", &PlayableLerpAsset::ease)
        .Field("shouldUseLateUpdate", &PlayableLerpAsset::shouldUseLateUpdate);
}

// The behaviour copies the fields it needs, so a later change to the asset reaches only behaviours
// created after it.
std::shared_ptr<ClipBehaviour> PlayableLerpAsset::CreateBehaviour() const {
    return std::make_shared<PlayableLerpBehaviour>(*this);
}

void PlayableSetTransformAsset::Reflect(TypeBuilder<PlayableSetTransformAsset>& type) {
    type.Base<TimelineClip>()
        .Field("parent", &PlayableSetTransformAsset::parent)
        .Field("originalParent", &PlayableSetTransformAsset::originalParent);
}

std::shared_ptr<ClipBehaviour> PlayableSetTransformAsset::CreateBehaviour() const {
    return std::make_shared<PlayableSetTransformBehaviour>(*this);
}

}
