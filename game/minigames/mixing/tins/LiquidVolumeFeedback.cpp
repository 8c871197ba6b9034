/*
 * Plays a tin's reactions to what is poured or dropped into it. The controller picks an entry by
 * size and sentiment, and the entry starts its particles and sound and, if major, a scale or shake
 * tween on the parent rigid body. Entries must be initialized before they play, which the
 * controller ensures by calling Initialize at the start of both its play and its stop method.
 */
#include "game/minigames/mixing/tins/LiquidVolumeFeedback.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/scenes/SceneObjectExtensions.h"

namespace Corvane::Project {

void LiquidVolumeFeedbackAnimation::Reflect(TypeBuilder<LiquidVolumeFeedbackAnimation>& type) {
    using Self = LiquidVolumeFeedbackAnimation;
    type.Field("animationType", &Self::animationType).Field("animationEase", &Self::animationEase);
    type.Field("intensity", &Self::intensity).Field("duration", &Self::duration);
}

void LiquidVolumeFeedbackAnimation::PlayAnimation(const Ref<Rigidbody>& body) {
    if (animationType == LiquidVolumeFeedbackAnimationType::Scale) DoScale(body->Owner());
    if (animationType == LiquidVolumeFeedbackAnimationType::Shake) DoShake(body);
}

void LiquidVolumeFeedbackAnimation::DoScale(const Ref<SceneObject>& transform) {
    if (animationTween.IsActive()) return;
    // Kept from the first run, so that repeated gulps widen from the same base and do not add up.
    // With an x scale of 2 and an intensity of 1.1 the target is 2.2, and a curve that ends on 0
    // brings it back to 2.
    if (!originalScale) originalScale = transform->LocalScale();
    const Vector3 widened{originalScale->x * intensity, transform->LocalScale().y, originalScale->z * intensity};
    animationTween = Tweens::Scale(transform, widened, duration).SetEase(animationEase);
}

void LiquidVolumeFeedbackAnimation::DoShake(const Ref<Rigidbody>& body) {
    if (animationTween.IsActive()) return;
    const float x = body->Position().x;
    // The tween drives x alone. Reading y and z at each step keeps whatever other movement the
    // body makes in the meantime.
    const auto moveTo = [body](float newX) { body->MovePosition({newX, body->Position().y, body->Position().z}); };
    // The base is the x at the start of this run, so a curve that ends above 0 would leave the tin
    // further along each time.
    animationTween = Tweens::Value(body, x, x + intensity, duration, moveTo).SetEase(animationEase);
}

void LiquidVolumeFeedback::Reflect(TypeBuilder<LiquidVolumeFeedback>& type) {
    using Self = LiquidVolumeFeedback;
    type.Field("particlePrefab", &Self::particlePrefab).Field("size", &Self::size).Field("sentiment", &Self::sentiment);
    type.Field("minPlayingTime", &Self::minPlayingTime)
        .Field("volumeAnimation", &Self::volumeAnimation)
        .Field("sound", &Self::sound);
}

void LiquidVolumeFeedback::Initialize(Ref<Rigidbody> body) {
    parentRigidBody = std::move(body);
    // Without a prefab there is no particle system, and PlayFeedback then skips the sound and the
    // animation as well.
    if (!particlePrefab) return;
    const Ref<SceneObject> effect = Instantiate(particlePrefab.Get(), parentRigidBody->Owner());
    particleSystem = effect->GetComponentInChildren<ParticleSystem>();
    ResetLocal(effect);
}

void LiquidVolumeFeedback::PlayFeedback() {
    // A minor feedback that is still playing keeps its first start time, so constant pouring does
    // not push back the moment at which it may stop. A major one plays again and restarts the
    // clock.
    if (!particleSystem || (size == LiquidVolumeFeedbackSize::Minor && particleSystem->IsPlaying())) return;
    particleSystem->Play();
    feedbackStartTime = Time::Now();
    if (size == LiquidVolumeFeedbackSize::Major) volumeAnimation.PlayAnimation(parentRigidBody);
    sound.Play(parentRigidBody->Owner());
}

void LiquidVolumeFeedback::TryStopFeedback() {
    // A stop that comes too early is dropped, not remembered, so the caller has to ask again. With
    // a least time of 0.5, a feedback started at 10 ignores a stop at 10.3 and obeys one at 10.6.
    if (particleSystem && Time::Now() - feedbackStartTime >= minPlayingTime) particleSystem->Stop();
}

void LiquidVolumeFeedbackController::Reflect(TypeBuilder<LiquidVolumeFeedbackController>& type) {
    type.Base<Component>().Field("feedbacks", &LiquidVolumeFeedbackController::feedbacks);
}

void LiquidVolumeFeedbackController::Initialize() {
    // The flag is set before the loop, and later calls return here. A second pass would
    // instantiate the particles again.
    if (std::exchange(isInitialized, true)) return;
    for (LiquidVolumeFeedback& feedback : feedbacks) feedback.Initialize(GetComponentInParent<Rigidbody>());
}

void LiquidVolumeFeedbackController::PlayFeedback(LiquidVolumeFeedbackSize size,
                                                  LiquidVolumeFeedbackSentiment sentiment) {
    Initialize();
    for (LiquidVolumeFeedback& feedback : feedbacks) {
        if (feedback.Size() == size && feedback.Sentiment() == sentiment) return feedback.PlayFeedback();
    }
}

void LiquidVolumeFeedbackController::StopFeedback(LiquidVolumeFeedbackSize size) {
    Initialize();
    for (LiquidVolumeFeedback& feedback : feedbacks) {
        // Stops both sentiments of this size, unlike PlayFeedback, which needs both to match.
        if (feedback.Size() == size) feedback.TryStopFeedback();
    }
}

void LiquidVolumeFeedbackController::OnDestroy() {
    // Ends the tweens, which would otherwise go on changing a tin that is being destroyed.
    for (LiquidVolumeFeedback& feedback : feedbacks) feedback.Kill();
}

}
