#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/physics/Contacts.h"
#include "engine/scene/Component.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Renderer;
}

namespace Corvane::Project {

class DynamicLiquidVolume;
class LiquidVolumeFeedbackController;
class MixingObjectGrabber;
class MixingTinAnimation;

/// The root of the tin that one layer is mixed in.
class MixingTin : public Component, public IAudioModifierListener {
public:
    enum class SideOfTin { Left = -1, Middle = 0, Right = 1 };

    static void Reflect(TypeBuilder<MixingTin>& type);

    const Ref<Project::DynamicLiquidVolume>& DynamicLiquidVolume() const { return dynamicLiquidVolume; }
    const Ref<MixingTinAnimation>& Animation() const { return animation; }
    const Ref<LiquidVolumeFeedbackController>& RecipeFeedbackController() const { return recipeFeedbackController; }
    const Ref<SceneObject>& UIFollowPoint() const { return uiFollowPoint; }
    /// The part that takes a recipe's colour.
    const Ref<Renderer>& TinRenderer() const { return tinRenderer; }

    /// Drives the sliding sound.
    void SetVelocity(Vector3 velocity);
    /// The middle is a third of the width.
    SideOfTin GetSideOfTin(Vector3 position, bool allowMiddle) const;
    /// Below the rim, but outside the walls.
    bool IsObjectNextToTheTin(Vector3 position) const;
    /// From its solid box colliders. Done once, when it is created.
    void CalculateLocalSpaceBounds();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { slideSound.Stop(); }

    Ref<Project::DynamicLiquidVolume> dynamicLiquidVolume;
    Ref<MixingTinAnimation> animation;
    Ref<LiquidVolumeFeedbackController> recipeFeedbackController;
    Ref<SceneObject> uiFollowPoint;
    Ref<Renderer> tinRenderer;
    AudioPlayable slideSound;

    Bounds localSpaceBounds;
};

/// Rocks a tin that something has hit. The animator and each parameter may be left out.
class MixingTinAnimation : public Component {
public:
    enum class ImpactSize { Small, Big };

    static void Reflect(TypeBuilder<MixingTinAnimation>& type);

    void Impact(MixingTin::SideOfTin sideOfTin, ImpactSize impactSize);
    void SetAnimatorTrigger(const AnimatorId& parameter);
    void SetAnimatorInt(const AnimatorId& parameter, int value);

private:
    Ref<Animator> animator;
    AnimatorId impactAnimatorParameter, impactDirectionAnimatorParameter, impactSizeAnimatorParameter;
};

/// A trigger that unwraps whatever enters it still wrapped, once it has been given the grabber.
class MixingTinForceUnwrapTrigger : public Component, public IContactListener {
public:
    void Initialize(Ref<MixingObjectGrabber> grabber) { mixingObjectGrabber = std::move(grabber); }

private:
    void OnTriggerEnter(Ref<Collider> other) override;

    Ref<MixingObjectGrabber> mixingObjectGrabber;
};

}
