/*
 * Answers where things are in relation to a mixing tin, and drives its sliding sound, its impact
 * animation and the forced unwrapping of ingredients. The position checks convert a world position
 * to the tin's local space and, except for a plain left or right, compare it with bounds measured
 * once in OnCreate. Those checks therefore need OnCreate to have run, and colliders changed later
 * count after another call to CalculateLocalSpaceBounds.
 */
#include "game/minigames/mixing/tins/MixingTin.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/tins/LiquidVolumeFeedback.h"
#include "game/minigames/mixing/use/IngredientUnpackBehaviour.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {
namespace {

// In the tin's local units, measured inwards from the outer faces of the bounds.
constexpr float SideThickness = 0.01f;

}

void MixingTin::Reflect(TypeBuilder<MixingTin>& type) {
    type.Base<Component>().Field("dynamicLiquidVolume", &MixingTin::dynamicLiquidVolume).Required();
    type.Field("animation", &MixingTin::animation)
        .Field("recipeFeedbackController", &MixingTin::recipeFeedbackController);
    type.Field("uiFollowPoint", &MixingTin::uiFollowPoint)
        .Field("tinRenderer", &MixingTin::tinRenderer)
        .Field("slideSound", &MixingTin::slideSound);
}

void MixingTin::OnCreate() {
    // Registered before OnStart plays the sound, so that the speed of zero sent there already has
    // its listener.
    slideSound.AddAudioModifierListener(this);
    CalculateLocalSpaceBounds();
}

void MixingTin::OnStart() {
    slideSound.Play(Owner());
    SetVelocity({});
}

void MixingTin::SetVelocity(Vector3 velocity) {
    OnSetModifier.Dispatch(AudioPlayableModifier::Velocity(), Length(velocity));
}

void MixingTin::CalculateLocalSpaceBounds() {
    localSpaceBounds = {};
    for (const Ref<BoxCollider>& box : GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger) continue;
        const Bounds own{box->center, box->size};
        for (const Vector3 corner : {own.Min(), own.Max()}) {
            // Goes through world space, so that the offset and scale of the child that holds the
            // collider are included.
            localSpaceBounds.Encapsulate(Owner()->InverseTransformPoint(box->Owner()->TransformPoint(corner)));
        }
    }
}

MixingTin::SideOfTin MixingTin::GetSideOfTin(Vector3 position, bool allowMiddle) const {
    const float x = Owner()->InverseTransformPoint(position).x;
    // Split at the tin's own origin, not at the middle of its bounds. Exactly 0 counts as right.
    if (!allowMiddle) return x < 0 ? SideOfTin::Left : SideOfTin::Right;
    // With bounds from -0.3 to 0.3, an x of -0.15 gives 0.25 and is left, 0 gives 0.5 and is the
    // middle, and 0.2 gives about 0.83 and is right. Positions beyond a wall count as that wall's
    // side.
    const float across = InverseLerp(localSpaceBounds.Min().x, localSpaceBounds.Max().x, x);
    return across < 1.0f / 3 ? SideOfTin::Left : across < 2.0f / 3 ? SideOfTin::Middle : SideOfTin::Right;
}

bool MixingTin::IsObjectNextToTheTin(Vector3 position) const {
    const Vector3 local = Owner()->InverseTransformPoint(position), min = localSpaceBounds.Min(),
                  max = localSpaceBounds.Max();
    // With the same width of -0.3 to 0.3, an x of 0.295 counts as next to the tin and 0.28 does
    // not. Depth is not looked at, and there is no lower limit on the height.
    return local.y < max.y && (local.x < min.x + SideThickness || local.x > max.x - SideThickness);
}

void MixingTinAnimation::Reflect(TypeBuilder<MixingTinAnimation>& type) {
    using Self = MixingTinAnimation;
    type.Base<Component>()
        .Field("animator", &Self::animator)
        .Field("impactAnimatorParameter", &Self::impactAnimatorParameter);
    type.Field("impactDirectionAnimatorParameter", &Self::impactDirectionAnimatorParameter);
    type.Field("impactSizeAnimatorParameter", &Self::impactSizeAnimatorParameter);
}

void MixingTinAnimation::Impact(MixingTin::SideOfTin sideOfTin, ImpactSize impactSize) {
    SetAnimatorTrigger(impactAnimatorParameter);
    // The animator receives the enum values as numbers: -1, 0 or 1 for the side, and 0 or 1 for
    // small or big. Renumbering or reordering either enum changes what it is told.
    SetAnimatorInt(impactDirectionAnimatorParameter, int(sideOfTin));
    SetAnimatorInt(impactSizeAnimatorParameter, int(impactSize));
}

void MixingTinAnimation::SetAnimatorTrigger(const AnimatorId& parameter) {
    if (animator && parameter) animator->SetTrigger(parameter);
}

void MixingTinAnimation::SetAnimatorInt(const AnimatorId& parameter, int value) {
    if (animator && parameter) animator->SetInteger(parameter, value);
}

void MixingTinForceUnwrapTrigger::OnTriggerEnter(Ref<Collider> other) {
    // Something that enters before the grabber is set is passed over, and is not unwrapped later
    // unless it enters again.
    if (!mixingObjectGrabber) return;
    // The collider may sit on a child of the wrapped ingredient, so the search goes up through its
    // parents.
    if (const auto wrapper = other->GetComponentInParent<IngredientUnpackBehaviour>())
        wrapper->ForceUnpack(mixingObjectGrabber);
}

}
