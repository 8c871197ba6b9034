#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
class Rigidbody;
}

namespace Corvane::Project {

/// `Major` answers a piece or a whole unit, and `Minor` the pouring in between.
enum class LiquidVolumeFeedbackSize { Major, Minor };
enum class LiquidVolumeFeedbackSentiment { Good, Bad };
enum class LiquidVolumeFeedbackAnimationType { Shake, Scale, None };

/// A tin's gulp or shudder. One that is running is not restarted.
class LiquidVolumeFeedbackAnimation {
public:
    static void Reflect(TypeBuilder<LiquidVolumeFeedbackAnimation>& type);

    void PlayAnimation(const Ref<Rigidbody>& body);
    void DoScale(const Ref<SceneObject>& transform);
    void DoShake(const Ref<Rigidbody>& body);
    void Kill() { animationTween.Kill(); }

private:
    LiquidVolumeFeedbackAnimationType animationType = LiquidVolumeFeedbackAnimationType::Shake;
    /// 0 at rest and 1 at full strength, so it should end on 0.
    AnimationCurve animationEase;
    /// A factor on the width, or a distance to the right.
    float intensity = 0;
    float duration = 0;

    std::optional<Vector3> originalScale;
    Tween animationTween;
};

/// One of a tin's reactions: particles, a sound and, if it is major, an animation.
class LiquidVolumeFeedback {
public:
    static void Reflect(TypeBuilder<LiquidVolumeFeedback>& type);

    LiquidVolumeFeedbackSize Size() const { return size; }
    LiquidVolumeFeedbackSentiment Sentiment() const { return sentiment; }

    void Initialize(Ref<Rigidbody> body);
    void PlayFeedback();
    /// Does nothing before it has played for its least time.
    void TryStopFeedback();
    void Kill() { volumeAnimation.Kill(); }

private:
    AssetReferenceGameObject particlePrefab;
    LiquidVolumeFeedbackSize size = LiquidVolumeFeedbackSize::Major;
    LiquidVolumeFeedbackSentiment sentiment = LiquidVolumeFeedbackSentiment::Good;
    float minPlayingTime = 0;
    LiquidVolumeFeedbackAnimation volumeAnimation;
    AudioPlayableOneShot sound;

    Ref<ParticleSystem> particleSystem;
    Ref<Rigidbody> parentRigidBody;
    float feedbackStartTime = 0;
};

class LiquidVolumeFeedbackController : public Component {
public:
    static void Reflect(TypeBuilder<LiquidVolumeFeedbackController>& type);

    void Initialize();
    /// The first entry that fits, if any does.
    void PlayFeedback(LiquidVolumeFeedbackSize size, LiquidVolumeFeedbackSentiment sentiment);
    void StopFeedback(LiquidVolumeFeedbackSize size);

private:
    void OnCreate() override { Initialize(); }
    void OnDestroy() override;

    std::vector<LiquidVolumeFeedback> feedbacks;
    bool isInitialized = false;
};

}
