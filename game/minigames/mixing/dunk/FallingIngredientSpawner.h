#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/mixing/dunk/MixingDunkConfig.h"

namespace Corvane::Project {

class IngredientFallingBehaviour;
class MixingDunkMiniGame;

/// A point that lobs ingredients along its forward axis.
class IngredientLauncher : public Component {
public:
    static constexpr float TrajectoryVisualizationDuration = 5;
    static constexpr float TrajectoryVisualizationInterval = 0.25f;

    static void Reflect(TypeBuilder<IngredientLauncher>& type);

    void Initialize(Ref<MixingDunkMiniGame> miniGame) { cachedMiniGame = std::move(miniGame); }
    const Ref<MixingDunkMiniGame>& MiniGame() const { return cachedMiniGame; }
    Vector3 Position() const { return Owner()->Position(); }
    Vector3 Direction() const { return Owner()->Forward(); }

    /// After the launcher's delay, which a second launch restarts.
    void LaunchIngredient(Ref<MixingIngredientBase> ingredientType, Ref<SceneObject> ingredientContainer);
    Ref<IngredientFallingBehaviour> LaunchIngredientInstant(const Ref<MixingIngredientBase>& ingredientType,
                                                            const Ref<SceneObject>& ingredientContainer);
    /// Where a launched ingredient is after `time` seconds, if nothing touches it.
    Vector3 GetPositionAlongLaunchTrajectory(float time) const;
    Vector3 GetGravityDisplacement(float time) const;

private:
    void OnDestroy() override { Routine::StopAndClear(launchRoutine); }
    Steps LaunchAfterDelay(Ref<MixingIngredientBase> ingredientType, Ref<SceneObject> ingredientContainer);

    /// Units a second.
    float launchSpeed = 4;
    float launchDelay = 0;

    Ref<MixingDunkMiniGame> cachedMiniGame;
    Routine launchRoutine;
};

/// Sends the waves of ingredients while the dunk game is played: at least one of each wave is still wanted.
class FallingIngredientSpawner : public Component {
public:
    static constexpr float INITIAL_DELAY = 1;

    static void Reflect(TypeBuilder<FallingIngredientSpawner>& type);

    IngredientLauncherConfiguration CurrentLauncherConfig() const;
    const Ref<SceneObject>& IngredientContainer() const { return ingredientContainer; }
    /// Those of the current set.
    const std::vector<Ref<IngredientLauncher>>& Launchers() const;
    void InitializeLaunchers();
    void ActivateCurrentLauncherConfigContainer();
    void SpawnIngredient(const Ref<IngredientLauncher>& launcher, bool spawnNecessaryIngredient);
    /// One entry for each unit that the open recipe still lacks.
    const std::vector<Ref<MixingIngredientBase>>& FindIngredientsStillNeeded();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStarted();
    void OnFinished(bool fromTimerElapsed);
    void OnStopped();
    Steps SpawnIngredientsEnumerator();
    void SpawnWave();

    Ref<MixingDunkMiniGame> miniGame;
    /// Child i holds the launchers of the configuration numbered i.
    Ref<SceneObject> launcherContainer;
    Ref<SceneObject> ingredientContainer;

    bool didInitialize = false;
    Routine spawnIngredientsRoutine;
    std::map<IngredientLauncherConfiguration, std::vector<Ref<IngredientLauncher>>> launcherConfigToLaunchers;
    std::vector<Ref<IngredientLauncher>> launcherCandidates;
    std::vector<Ref<MixingIngredientBase>> ingredientsStillNeeded;
    Subscription started;
    Subscription finished;
    Subscription stopped;
};

}
