#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/mixing/MixingBaseMiniGame.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGameConfig.h"

namespace Corvane::Project {

class MixingGrabbableObject;
class MixingMiniGameUIContext;
class MixingObjectGrabber;
class ShelfController;

/// The player fills a tin from a shelf and slides it to the oven, once for each recipe.
class MixingIngredientsMiniGame : public MixingBaseMiniGame<IMixingIngredientsConfig, MixingIngredientsStorage>,
                                  public IMiniGameWithClipboard,
                                  public IMiniGameWithInputBlock {
public:
    static void Reflect(TypeBuilder<MixingIngredientsMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    /// Both are empty before the first recipe and after the last.
    Ref<const MixingRecipe> CurrentRecipe() const;
    Ref<MixingResult> CurrentMixingResult() const;
    const Ref<MixingTin>& CurrentTin() const { return currentTin; }
    const Ref<MixingObjectGrabber>& ObjectGrabber() const { return objectGrabber; }

    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    void DispatchClipboardUpdated() { ClipboardUpdatedForStep.Dispatch(currentRecipeIndex); }
    /// The shelf's ingredients can't be picked up while it is blocked.
    void SetInputBlock(bool isBlocked) override;
    void ShowTutorial(bool fromTimer) override;

    /// Once for each layer, baked or not, when its record is final.
    SafeEvent<Ref<MixingResult>> CakeLayerFinishedEvent;

private:
    enum class FillDisplayState { None, Perfect, TooMuch };

    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    void OnFinishMiniGame(bool fromTimerElapsed) override;
    void OnStopMiniGame(Ref<MixingIngredientsStorage> into) override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    bool ShouldShowSliderFeedback() override;

    // From one layer to the next
    void StartNextRecipe(bool isFirstRecipe);
    void PopulateShelf();
    void OnSliderChanged(float value);
    void OnSliderCompleted();
    void FinishLayer(bool bypassNoContent);
    void StoreResultsForCurrentLayer(bool bypassNoContent);
    Steps BakeFinishedEnumerator();

    // Watching the tin
    void UpdateMixingResultsForCurrentLayer();
    void CheckSurfaceColorCorrectness();
    void UpdateFillDisplayState();
    void CheckHurryUp();
    void OnObjectGrabbed(Ref<MixingGrabbableObject> grabbed);
    void OnIngredientSentBack(Ref<MixingIngredientObject> ingredient);
    void IgnoreSolidsInTin(Ref<MixingIngredientObject> ingredient);

    /// The "pour me" prompt hangs on this object, which is put on the first bottle that is picked up.
    Ref<SceneObject> pourMeOffsetTransform;
    Vector3 pourMePromptOffset;
    /// How strongly the tin's movement sloshes it.
    float velocityForceScale = 0.01f;
    float bakeCompleteDelay = 1;
    Ref<ShelfController> shelfController;
    Ref<MixingObjectGrabber> objectGrabber;
    Ref<SceneObject> bowlStartPosition, bowlIdlePosition, bowlBakePosition;
    /// For this long after the colour comes right, further drops do nothing.
    float correctColorCoolDownTime = 0;

    Ref<MixingTin> currentTin;
    Ref<DynamicLiquidVolume> currentVolume;
    std::shared_ptr<MixingResults> mixingResults;
    int currentRecipeIndex = -1;
    /// From its tin's arrival until it is stored.
    bool isLayerOpen = false;
    bool isShelfPopulated = false;
    std::shared_ptr<MixingMiniGameUIContext> uiContext;
    FillDisplayState currentFillDisplayState = FillDisplayState::None;
    bool hasShownCorrectColorPrompt = false, hasShownPourMe = false, hasShownHurryUpPrompt = false;
    bool previousCorrectColorState = false;
    Vector3 bowlTargetPosition, currentBowlVelocity;
    Routine bakeFinishedRoutine;
    std::shared_ptr<GamePrompt> pourMeGamePrompt;
    Subscription ingredientObjectRegistered;
    Subscription objectGrabbed;
    Subscription sentBack;
    Subscription startedUsingIngredient;
    Subscription sliderChanged;
    Subscription sliderCompleted;
};

}
