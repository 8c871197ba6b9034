/*
 * Turns a finger position into the ray along which decorations are carried, and answers the
 * release of an attached decoration with particles and an optional punch in scale. A release goes
 * through the base controller first; then the state of the decoration decides whether there is an
 * effect, and its config decides the colour. The only thing this code carries over from one effect
 * to the next is the running punch tween.
 */
#include "game/minigames/decorating/objects/PlacementController.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/Svc.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/visuals/ParticleSystemColorizer.h"

namespace Corvane::Project {

void PlacementController::Reflect(TypeBuilder<PlacementController>& type) {
    using Self = PlacementController;
    type.Base<InteractionController>()
        .Field("placementLayerMask", &Self::placementLayerMask)
        .Field("sphereCastRadius", &Self::sphereCastRadius)
        .Field("placementParticlesNormal", &Self::placementParticlesNormal)
        .Field("placementParticlesSnap", &Self::placementParticlesSnap)
        .Field("punchScaleOnPlacement", &Self::punchScaleOnPlacement)
        .Field("decorationPlacementPunch", &Self::decorationPlacementPunch)
        .Field("decorationPlacementPunchDuration", &Self::decorationPlacementPunchDuration)
        .Field("decorationPlacementPunchVibrato", &Self::decorationPlacementPunchVibrato)
        .Field("decorationPlacementPunchElasticity", &Self::decorationPlacementPunchElasticity)
        .Field("punchEase", &Self::punchEase)
        .Field("objectPickedUpSound", &Self::objectPickedUpSound)
        .Field("objectReleasedSound", &Self::objectReleasedSound)
        .Field("objectStickSound", &Self::objectStickSound)
        .Field("objectDetachSound", &Self::objectDetachSound)
        .Field("objectSnapSound", &Self::objectSnapSound);
}

Vector2 PlacementController::PlacementRayScreenOffset() {
    // A tenth of the height, or of the height that a 9:16 screen of this width would have. Windows can be resized, so
    // it is not kept.
    const Vector2 size(Screen::Size());
    // The smaller of the two heights counts. A 1080 by 1920 screen gives 192 pixels, and so does
    // 1080 by 2400, because its width allows for only 1920 of height. A 1920 by 1080 window gives
    // 108.
    return {0, 0.1f * std::min(size.y, size.x / 0.5625f)};
}

Ray PlacementController::CalculatePlacementRay(Vector2 fingerPosition) const {
    // The offset is in pixels, so it has to be added before the camera turns the point into a ray;
    // how far it reaches in the world then depends on the camera.
    return Svc::Camera()->MainCamera()->GetCamera()->ScreenPointToRay(fingerPosition + PlacementRayScreenOffset());
}

void PlacementController::OnObjectReleased(Ref<InteractiveObject> interactiveObject, Vector2 position) {
    // The base goes first, so the effect below judges the decoration by its state after the
    // release has been handled.
    InteractionController::OnObjectReleased(interactiveObject, position);
    if (const auto decoration = interactiveObject.As<DecorationObject>()) PerformReleaseEffect(decoration);
}

void PlacementController::PerformReleaseEffect(const Ref<DecorationObject>& decoration) {
    // Lying somewhere is not enough: the decoration must be attached, not dropped, and held by a
    // joint that is still valid.
    if (!decoration->IsAttached || decoration->DidDrop() || !decoration->HasValidJoint()) return;
    const DecorationConfig& config = *decoration->DecorationConfig();
    // Without an override colour the particles keep the colours of their template.
    PlayParticles(decoration->IsSnapped() ? placementParticlesSnap : placementParticlesNormal,
                  decoration->CurrentAttachmentPosition(), decoration->CurrentAttachmentRotation(),
                  config.overrideAttachEffectColor ? std::optional(config.attachEffectColor) : std::nullopt);
    // The flag governs the punch alone; the particles have played by now.
    if (!punchScaleOnPlacement) return;
    // A punch that began in the middle of another would end at the wrong size.
    punch.Complete();
    // One tween is kept for all decorations, so a quick second release also finishes the punch of
    // the decoration before it.
    punch = Tweens::PunchScale(decoration->Owner(), decorationPlacementPunch, decorationPlacementPunchDuration,
                               {decorationPlacementPunchVibrato, decorationPlacementPunchElasticity})
                .SetEase(punchEase);
}

void PlacementController::PlayParticles(const Ref<ParticleSystem>& original, Vector3 position, Quaternion rotation,
                                        std::optional<Color> color) {
    // Either template may be left unset, which means no particles for that kind of placement.
    if (!original) return;
    const Ref<ParticleSystem> copy = Instantiate(original, position, rotation);
    // The colour goes on the copy and never on the template, which later placements use again.
    if (const auto colorizer = copy->GetComponent<ParticleSystemColorizer>(); colorizer && color)
        colorizer->Colorize(*color);
    copy->Play();
}

}
