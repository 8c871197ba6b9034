#pragma once

#include "engine/animation/tween/Tweens.h"
#include "game/minigames/core/interaction/InteractionController.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class DecorationObject;

/// The interaction controller of decorating scenes: it holds what carried decorations need, and celebrates each that
/// sticks.
class PlacementController : public InteractionController {
public:
    static void Reflect(TypeBuilder<PlacementController>& type);

    /// What decorations turn themselves to.
    LayerMask PlacementLayerMask() const { return placementLayerMask; }
    float SphereCastRadius() const { return sphereCastRadius; }
    /// A decoration is carried this far above the finger, so that the finger doesn't hide it.
    static Vector2 PlacementRayScreenOffset();
    Ray CalculatePlacementRay(Vector2 fingerPosition) const;

    /// For a decoration that has just been jointed; nothing for any other.
    void PerformReleaseEffect(const Ref<DecorationObject>& decoration);

    AudioPlayableOneShot objectPickedUpSound, objectReleasedSound, objectStickSound, objectDetachSound, objectSnapSound;

private:
    void OnObjectReleased(Ref<InteractiveObject> interactiveObject, Vector2 position) override;
    static void PlayParticles(const Ref<ParticleSystem>& original, Vector3 position, Quaternion rotation,
                              std::optional<Color> color);

    LayerMask placementLayerMask;
    float sphereCastRadius = 0.01f;
    /// Templates that destroy themselves.
    Ref<ParticleSystem> placementParticlesNormal, placementParticlesSnap;
    bool punchScaleOnPlacement = false;
    Vector3 decorationPlacementPunch;
    float decorationPlacementPunchDuration = 0;
    int decorationPlacementPunchVibrato = 0;
    float decorationPlacementPunchElasticity = 0;
    Ease punchEase = Ease::InCirc;
    Tween punch;
};

}
