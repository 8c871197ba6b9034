#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/building/assembly/AssemblyMiniGameConfig.h"
#include "game/minigames/building/assembly/AssemblyStorage.h"
#include "game/minigames/core/lifecycle/MiniGame.h"

namespace Corvane::Project {

class AssemblyUIContext;
class InteractiveObject;
class LazySusan;
class PlacementController;

/// The player drags decorations off a belt onto the cake, which stands on a turntable. Things made in earlier steps
/// come first: the belt stands still until each has been picked up and put down once.
class AssemblyMiniGame final : public MiniGame<IAssemblyMiniGameConfig, AssemblyStorage>,
                               public IAssemblyMiniGame,
                               public IMiniGameWithClipboard,
                               public IMiniGameWithConveyorBelt {
public:
    static void Reflect(TypeBuilder<AssemblyMiniGame>& type);

    Ref<WindowID> GetWindowID() const override;
    void ShowTutorial(bool fromTimer) override;

    Ref<IClipboardContext> GetClipboardContext() const override;
    Ref<IClipboardRefresh> ClipboardRefresh() const override;
    Ref<IClipboardAnimation> ClipboardAnimation() const override;
    std::vector<Ref<SceneObject>> WorkInHand() const override;
    Ref<ConveyorBelt> GetConveyorBelt() const override { return conveyorBelt; }
    Ref<ConveyorBeltSpawner> GetConveyorBeltSpawner() const override { return conveyorBeltSpawner; }

    /// What the cake stands on, and the frame in which placements are stored.
    const Ref<SceneObject>& CakeResultRoot() const { return cakeResultRoot; }

private:
    void OnMiniGameInitialize() override;
    Steps OnStartMiniGame() override;
    Steps OnPostStartMiniGame() override;
    void OnStopMiniGame(Ref<AssemblyStorage> into) override;
    void OnUpdate() override;
    bool ShouldShowSliderFeedback() override { return placedObjects == 0; }

    void PlaceCake();
    void PreparePriorityDecorations(const GeneratedVisuals& generatedDecorations);
    void HoldBeltForPriorityDecorations();
    void OnObjectDeselected(Ref<InteractiveObject> interactiveObject);
    /// Announces a decoration the first time it is let go.
    void TrackObject(const Ref<DecorationObject>& decoration);
    void OnUserSlideToComplete();
    std::vector<Ref<DecorationObject>> DecorationsOnCake() const;

    /// Stands for the turntable, on which things can be placed too.
    Ref<DecorationObject> rootDecorationObject;
    Ref<PlacementController> placementController;
    Ref<ConveyorBeltSpawner> conveyorBeltSpawner;
    Ref<ConveyorBelt> conveyorBelt;
    Ref<LazySusan> lazySusan;
    Ref<SceneObject> cakeResultRoot;
    /// Stands in when earlier steps made nothing.
    Ref<SceneObject> cakePlaceholder;
    /// The middle of the row of priority decorations, and its spacing along the world's x.
    Ref<SceneObject> cookieSpawnTransform;
    float priorityXPositionOffset = 0.3f;

    std::vector<Ref<IAssemblyTarget>> assemblyTargets;
    std::vector<Ref<DecorationObject>> trackedObjects;
    /// Those not yet handled.
    std::vector<Ref<DecorationObject>> priorityDecorations;
    std::shared_ptr<AssemblyUIContext> uiContext;
    /// The decorations that were attached when they were announced.
    int placedObjects = 0;
    Subscription objectDeselected;
};

}
