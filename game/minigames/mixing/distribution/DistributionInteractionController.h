#pragma once

#include "game/minigames/core/interaction/InteractionController.h"

namespace Corvane::Project {

class IngredientPart;
class Mixer;

/// Drags bars, pieces and the knife across the table's plane, and gives a piece let go over a mixer to that mixer.
class IngredientDistributionInteractionController : public InteractionController {
public:
    static void Reflect(TypeBuilder<IngredientDistributionInteractionController>& type);

    /// The layers that mixers are found on.
    static constexpr int MIXER_LAYER_MASK = 1;

    bool IsSelectedObjectIngredientPart(Ref<IngredientPart>& part) const;
    bool IsMixerUnderMouse(Ref<Mixer>& mixer) const;
    bool TryConsumeInteractiveObjectByMixer();
    /// Where the finger's ray meets the table's upright plane.
    Vector3 GetInteractionPlanePosition() const;
    const Ref<Mixer>& FoundMixer() const { return foundMixer; }

protected:
    /// Not what says it can't be taken now, such as the knife on its way back.
    bool CanSelectGameObject(Ref<SceneObject> object) override;
    void OnDeselectObject(Vector2 position, Ref<SceneObject> object) override;
    void OnSelectedObjectDrag(Vector2 position, Ref<SceneObject> object) override;

private:
    void OnStart() override;

    Ref<SceneObject> ingredientPartsParentTransform;
    Ref<Mixer> foundMixer;
    Plane interactionPlane;
    Vector2 pointerPosition;
};

}
