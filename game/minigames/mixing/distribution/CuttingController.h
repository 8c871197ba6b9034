#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/mixing/distribution/DistributionData.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class IngredientDistributionSpawner;
class IngredientPart;
class Knife;

/// Cuts a bar where the knife entered it, once the knife has gone down through it and out onto something else.
class IngredientCuttingController : public Component {
public:
    static void Reflect(TypeBuilder<IngredientCuttingController>& type);

    /// What the knife finds: layer 0, where the bars and the backdrop behind them lie.
    static constexpr int LAYER_MASK = 1;
    /// How far the knife may drift to the right on its way down.
    static constexpr float CUTTING_DISTANCE_X_MAX = 0.1f;
    /// A cut that would leave a piece shorter than this, in bar lengths, leaves the bar whole.
    static constexpr float SHORTEST_PIECE = 0.03f;

    /// Once a frame, while the game is played.
    void UpdateController();
    bool IsValidCut() const;
    void ResetEnteredIngredient();
    /// Splits the bad parts at a share of the bar's length. Both lists are measured from the bar's left end.
    static void CalculateCutBadParts(const IngredientPart& part, float cutFraction, std::vector<BadPart>& left,
                                     std::vector<BadPart>& right);
    /// Cuts it in two at a share of its length, each piece mixable and the right one measured from its own end.
    /// Nothing happens to a bar that would leave a sliver.
    bool Cut(const Ref<IngredientPart>& part, float cutFraction);

    const Ref<Knife>& GetKnife() const { return knife; }
    bool HasEnteredIngredientPart() const { return hasEnteredIngredientPart; }

    /// Raised for each cut, with the two pieces.
    SafeEvent<Ref<IngredientPart>, Ref<IngredientPart>> CutEvent;

private:
    Ref<IngredientPart> InstantiateIngredient(const IngredientPart& original, Vector2 span, float ingredientLength,
                                              std::vector<BadPart> badParts, Vector3 forceDirection);
    void ExitCut();

    Ref<IngredientDistributionSpawner> spawner;
    Ref<Knife> knife;
    Ref<SceneObject> cuttingTransform;
    Vector3 forceDirectionLeft{-1, 1, 0}, forceDirectionRight{1, 1, 0};
    AudioPlayableOneShot cutSound;

    Ref<IngredientPart> enteredIngredientPart;
    Ref<SceneObject> enteredTransform;
    Vector3 enteredPosition, latestPosition;
    bool hasEnteredIngredientPart = false;
};

}
