#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Subscription.h"
#include "game/minigames/mixing/MixingBaseMiniGame.h"
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingConfig.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class ConveyorBelt;
class ConveyorBeltMixingBakeTrigger;
class ConveyorBeltMixingOvenEffects;
class ConveyorBeltMixingUIContext;
class GamePrompt;
class MixingGrabbableObject;
class MixingObjectGrabber;
class PhysicsConfig;
class ShelfController;

/// Tins ride a belt to the oven, one for each recipe, and the player fills them from the shelf as they pass. A tin is
/// baked as it is when it reaches the oven, and the game ends with the last.
class ConveyorBeltMixingMiniGame : public MixingBaseMiniGame<IConveyorBeltMixingConfig, ConveyorBeltMixingStorage>,
                                   public IMiniGameWithClipboard {
public:
    enum class FillDisplayState { None, Perfect, TooMuch };

    static void Reflect(TypeBuilder<ConveyorBeltMixingMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    /// Each tin has its own clipboard in the game's window, so there is none to share.
    Ref<IClipboardContext> GetClipboardContext() const override { return nullptr; }
    Ref<IClipboardRefresh> ClipboardRefresh() const override { return nullptr; }
    Ref<IClipboardAnimation> ClipboardAnimation() const override { return nullptr; }
    void ShowTutorial(bool fromTimer) override;

    /// The tins that have come and not yet been baked, in the order they came.
    std::vector<Ref<MixingTin>> TinsOnBelt() const;
    /// The layer that a tin is mixed for, or -1.
    int LayerOf(const Ref<MixingTin>& tin) const;
    const MixingRecipe& RecipeOf(int layer) const { return recipes.at(size_t(layer)); }
    Ref<MixingResult> ResultOf(int layer) const;
    int RecipeCount() const { return int(recipes.size()); }
    int BakedCount() const { return bakedRecipeIndex; }
    const Ref<MixingObjectGrabber>& ObjectGrabber() const { return objectGrabber; }
    const std::shared_ptr<ConveyorBeltMixingUIContext>& UIContext() const { return uiContext; }

private:
    struct Layer {
        Ref<MixingTin> tin;
        Ref<DynamicLiquidVolume> volume;
        FillDisplayState fillDisplayState = FillDisplayState::None;
        bool isBaked = false;
        /// Its own, so that a second tin in the oven leaves the first one's alone.
        Routine bakeFinishedRoutine;
    };

    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    Steps FinishAnimationEnumerator() override;
    void OnStopMiniGame(Ref<ConveyorBeltMixingStorage> into) override;
    void OnUpdate() override;
    void OnDestroy() override;

    Steps SpawnEnumerator();
    void StartNextRecipe();
    Ref<MixingTin> SpawnTin(const MixingRecipe& recipe);
    void UpdateMixingResultsForLayer(int layer);
    void UpdateFillDisplayState(int layer);
    int GetRequiredSolidsForRecipe(int layer) const;
    void StoreResultsForLayer(int layer, bool bypassNoContent);
    void UpdateProgress();
    void OnBakeTriggered(Ref<MixingTin> tin);
    Steps FinishBakeEnumerator(Ref<MixingTin> tin);
    void OnStartUsingIngredient(Ref<MixingIngredientObject> ingredient);
    void OnObjectGrabbed(Ref<MixingGrabbableObject> grabbed);
    void StopRoutines();

    Ref<PhysicsConfig> tinPhysicsConfig;
    Ref<ShelfController> shelfController;
    Ref<MixingObjectGrabber> objectGrabber;
    Ref<ConveyorBeltMixingBakeTrigger> bakeTrigger;
    Ref<SceneObject> conveyorOvenRoot;
    Ref<ConveyorBelt> conveyorBelt;
    Ref<ConveyorBeltMixingOvenEffects> ovenEffects;
    Ref<SceneObject> bowlStartPosition;
    AudioPlayableOneShot tinSpawnSound;
    /// Where the "pour me" prompt hangs above the first bottle picked up.
    Ref<SceneObject> pourMeOffsetTransform;
    Vector3 pourMePromptOffset;

    std::vector<MixingRecipe> recipes;
    std::shared_ptr<MixingResults> mixingResults;
    /// One for each recipe; a layer's tin is there once it has come.
    std::vector<Layer> layers;
    int spawnedRecipeIndex = -1, bakedRecipeIndex = 0;
    std::shared_ptr<ConveyorBeltMixingUIContext> uiContext;
    std::shared_ptr<GamePrompt> pourMeGamePrompt;
    Tween spawnSequence;
    Routine spawnRoutine;
    Subscription bakeTriggered;
    Subscription startedUsingIngredient;
    Subscription objectGrabbed;
};

}
