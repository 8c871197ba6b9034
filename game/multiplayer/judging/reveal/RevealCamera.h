#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Engine {
class Animator;
class TimelinePlayer;
}

namespace Corvane::Project {

class MiniGameSequence;

/// Plays the single-player reveal, and says when it is over.
class RevealCamera final : public Component {
public:
    static void Reflect(TypeBuilder<RevealCamera>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnRevealStarted();

    Ref<TimelinePlayer> revealTimeline;
    Routine revealRoutine;
    Subscription revealStarted;
};

/// On the root of a camera rig: leans back for a tall cake.
class RevealCameraWeightController final : public Component {
public:
    static constexpr int TALL_CAKE_LAYER = 2;

    static void Reflect(TypeBuilder<RevealCameraWeightController>& type);

    /// The cake must already stand where it is shown.
    void AdjustCameraAnimatorWeightWithCakeHeight(const Ref<MiniGameSequence>& sequence);
    void SetPanningCameraWeight(float tallCakeWeight);
    /// 0 up to `minHeight`, 1 from `maxHeight` on.
    static float TallCakeWeight(float top, float minHeight, float maxHeight);

private:
    Ref<Animator> panningCameraAnimator;
};

}
