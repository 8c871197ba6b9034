/*
 * Throws ingredients into play in waves while the dunk game runs. The game's start gathers the
 * launchers and begins a routine that waits, picks a wave size and gives each piece a launcher of
 * its own; finish, stop or destruction ends that routine. A launcher makes the object, adds the
 * falling behaviour and pushes it off. What is thrown depends on the open recipe and the result so
 * far, which are read anew for each piece.
 */
#include "game/minigames/mixing/dunk/FallingIngredientSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/reflection/EnumInfo.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/physics/PhysicsBody.h"
#include "game/minigames/mixing/dunk/IngredientFallingBehaviour.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/ingredients/MixingIngredientObject.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"
#include "game/minigames/mixing/tins/MixingTin.h"

namespace Corvane::Project {
namespace {

using Self = FallingIngredientSpawner;
using LauncherSet = IngredientLauncherConfiguration;

// The position in this array is the child index under the launcher container: child 1 holds the
// LeftOnly launchers. Reordering one without the other would hand out the wrong set.
constexpr std::array LauncherSets{LauncherSet::LeftAndRight, LauncherSet::LeftOnly, LauncherSet::Falling};
/// Without a game to ask.
constexpr float DefaultFallAcceleration = 0.5f;

}

void IngredientLauncher::Reflect(TypeBuilder<IngredientLauncher>& type) {
    type.Base<Component>()
        .Field("launchSpeed", &IngredientLauncher::launchSpeed)
        .Field("launchDelay", &IngredientLauncher::launchDelay);
}

void IngredientLauncher::LaunchIngredient(Ref<MixingIngredientBase> ingredientType,
                                          Ref<SceneObject> ingredientContainer) {
    if (launchDelay <= 0) {
        LaunchIngredientInstant(ingredientType, ingredientContainer);
        return;
    }
    Routine::StopAndStart(launchRoutine, LaunchAfterDelay(std::move(ingredientType), std::move(ingredientContainer)),
                          this);
}

// Both references are taken by value, because the coroutine outlives the call that starts it and
// has to keep its own copies across the wait.
Steps IngredientLauncher::LaunchAfterDelay(Ref<MixingIngredientBase> ingredientType,
                                           Ref<SceneObject> ingredientContainer) {
    co_yield WaitForSeconds(launchDelay);
    LaunchIngredientInstant(ingredientType, ingredientContainer);
}

Ref<IngredientFallingBehaviour>
IngredientLauncher::LaunchIngredientInstant(const Ref<MixingIngredientBase>& ingredientType,
                                            const Ref<SceneObject>& ingredientContainer) {
    const Ref<MixingIngredientObject> ingredient = ingredientType->GetIngredientInstance();
    ingredient->Owner()->SetPosition(Position());
    ingredient->Owner()->SetParent(ingredientContainer);
    // Those in the air pass through each other, so that batting one never knocks another into the tin.
    const Ref<MixingTin> tin = cachedMiniGame ? cachedMiniGame->CurrentTin() : nullptr;
    // The new piece is already a child of the container but gets its falling behaviour further
    // down, so this search does not return the piece itself.
    const auto flying = ingredientContainer ? ingredientContainer->GetComponentsInChildren<IngredientFallingBehaviour>()
                                            : std::vector<Ref<IngredientFallingBehaviour>>();
    // Pieces that the tin's volume already holds are left out, so a newcomer still lands on them.
    // Without a tin, every flying piece is passed through.
    for (const auto& other : flying) {
        if (!tin || !tin->DynamicLiquidVolume()->HasIngredientObject(other->IngredientObject()))
            ingredient->PhysicsBody()->IgnoreCollision(other->IngredientObject()->PhysicsBody(), true);
    }
    // The order matters: Launch pushes the rigidbody that the behaviour looks up in its OnCreate,
    // and Initialize supplies the acceleration that its physics steps apply.
    const auto falling = ingredient->Owner()->AddComponent<IngredientFallingBehaviour>();
    falling->Initialize(cachedMiniGame);
    falling->Launch(Direction() * launchSpeed);
    return falling;
}

// Start point, straight flight and fall added up. At speed 4 and acceleration 0.5, two seconds
// give 8 units along the forward axis and 0.5 * 2 * 2 * 0.5 = 1 unit down. It fits the real flight
// because a falling piece has no drag and gets the same acceleration in its physics steps.
Vector3 IngredientLauncher::GetPositionAlongLaunchTrajectory(float time) const {
    return Position() + Direction() * launchSpeed * time + GetGravityDisplacement(time);
}

Vector3 IngredientLauncher::GetGravityDisplacement(float time) const {
    const float acceleration = cachedMiniGame ? cachedMiniGame->Config()->FallAcceleration() : DefaultFallAcceleration;
    return Axis::Down * acceleration * time * time * 0.5f;
}

void FallingIngredientSpawner::Reflect(TypeBuilder<FallingIngredientSpawner>& type) {
    type.Base<Component>().Field("miniGame", &Self::miniGame).Required();
    type.Field("launcherContainer", &Self::launcherContainer)
        .Required()
        .Field("ingredientContainer", &Self::ingredientContainer)
        .Required();
}

void FallingIngredientSpawner::OnCreate() {
    started = miniGame->Started += {this, &Self::OnStarted};
    finished = miniGame->Finished += {this, &Self::OnFinished};
    // A player who quits stops the game without finishing it, and the scene may take a while to go.
    stopped = miniGame->Stopped += {this, &Self::OnStopped};
}

void FallingIngredientSpawner::OnDestroy() {
    Routine::StopAndClear(spawnIngredientsRoutine);
    started.Reset();
    finished.Reset();
    stopped.Reset();
}

IngredientLauncherConfiguration FallingIngredientSpawner::CurrentLauncherConfig() const {
    return miniGame->Config()->LauncherConfiguration();
}

// Gives an empty list when the current configuration has no entry, as before the first start. A
// list from the map is good only until InitializeLaunchers clears it, so don't hold on to the
// reference.
const std::vector<Ref<IngredientLauncher>>& FallingIngredientSpawner::Launchers() const {
    static const std::vector<Ref<IngredientLauncher>> none;
    const auto found = launcherConfigToLaunchers.find(CurrentLauncherConfig());
    return found == launcherConfigToLaunchers.end() ? none : found->second;
}

void FallingIngredientSpawner::OnStarted() {
    InitializeLaunchers();
    Routine::StopAndStart(spawnIngredientsRoutine, SpawnIngredientsEnumerator(), this);
}

void FallingIngredientSpawner::OnFinished(bool) {
    Routine::StopAndClear(spawnIngredientsRoutine);
}

void FallingIngredientSpawner::OnStopped() {
    Routine::StopAndClear(spawnIngredientsRoutine);
}

// Rebuilds the map from the scene on each start. A configuration without a matching child gets no
// entry, and Launchers() is then empty for it.
void FallingIngredientSpawner::InitializeLaunchers() {
    didInitialize = true;
    launcherConfigToLaunchers.clear();
    const std::vector<Ref<SceneObject>> sets = launcherContainer->Children();
    const int amountMax = miniGame->Config()->SpawnConfig().amountMax;
    for (size_t i = 0; i < LauncherSets.size() && i < sets.size(); ++i) {
        // Inactive objects are passed over, so the set is woken for the search.
        sets[i]->SetActive(true);
        std::vector<Ref<IngredientLauncher>> launchers = sets[i]->GetComponentsInChildren<IngredientLauncher>();
        sets[i]->SetActive(false);
        for (const Ref<IngredientLauncher>& launcher : launchers) launcher->Initialize(miniGame);
        // A launcher serves one piece per wave, so a set smaller than the largest wave is reported
        // here, ahead of play. The set is stored and used all the same.
        if (std::ssize(launchers) < amountMax) {
            Log::Warning("There are {} launchers for config '{}' but it's currently possible for {} ingredients to be "
                         "spawned at once! Consider adding more launchers.",
                         launchers.size(), EnumName(LauncherSets[i]), amountMax);
        }
        launcherConfigToLaunchers[LauncherSets[i]] = std::move(launchers);
    }
    // The loop has switched off each set it searched, so the current one must be switched on
    // again.
    ActivateCurrentLauncherConfigContainer();
}

void FallingIngredientSpawner::ActivateCurrentLauncherConfigContainer() {
    const std::vector<Ref<SceneObject>> sets = launcherContainer->Children();
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->SetActive(i < LauncherSets.size() && LauncherSets[i] == CurrentLauncherConfig());
}

// Runs until it is stopped from outside. The wave settings are fetched again in each round, so a
// change to them counts from the next wait on.
Steps FallingIngredientSpawner::SpawnIngredientsEnumerator() {
    co_yield WaitForSeconds(INITIAL_DELAY);
    while (true) {
        const SpawnWaveConfig& timing = miniGame->LiveSpawnWaveConfig();
        co_yield WaitForSeconds(Random::Shared().Range(timing.intervalMin, timing.intervalMax));
        // A wave that would come while the tin slides is skipped, not put off.
        if (!miniGame->IsSlidingTin()) SpawnWave();
    }
}

// Works on a copy of the current set and erases each launcher it uses, so no two pieces of a wave
// leave from the same point.
void FallingIngredientSpawner::SpawnWave() {
    const SpawnWaveConfig& timing = miniGame->LiveSpawnWaveConfig();
    const int amount = timing.amountMax > timing.amountMin ? Random::Shared().Range(timing.amountMin, timing.amountMax)
                                                           : timing.amountMin;
    launcherCandidates = Launchers();
    // The piece that must be a needed one is drawn only among those that can get a launcher. With
    // 5 pieces and 3 launchers its index is 0, 1 or 2; an index of 4 would never be reached, since
    // the loop gives up after the third piece.
    const int forcedRange = std::min(amount, int(launcherCandidates.size()));
    const int necessaryIndex = forcedRange > 0 ? Random::Shared().Range(0, forcedRange) : 0;
    for (int i = 0; i < amount; ++i) {
        if (launcherCandidates.empty()) {
            Log::Error(
                "Tried to spawn {} more ingredients but there were no available launchers. Consider adding more.",
                amount - i);
            return;
        }
        const int pick = launcherCandidates.size() == 1 ? 0 : Random::Shared().Range(0, int(launcherCandidates.size()));
        const Ref<IngredientLauncher> launcher = launcherCandidates[size_t(pick)];
        launcherCandidates.erase(launcherCandidates.begin() + pick);
        SpawnIngredient(launcher, i == necessaryIndex);
    }
}

// A forced piece takes the needed list whenever that has entries; the others do so by a percentage
// roll, at 30 about three times in ten. With no open recipe or nothing missing, even the forced
// piece comes from the common pool.
void FallingIngredientSpawner::SpawnIngredient(const Ref<IngredientLauncher>& launcher, bool spawnNecessaryIngredient) {
    const std::vector<Ref<MixingIngredientBase>>& stillNeeded = FindIngredientsStillNeeded();
    const std::vector<Ref<MixingIngredientBase>>& commonPool = miniGame->Config()->IngredientCommonPool();
    const std::vector<Ref<MixingIngredientBase>>* pool = &commonPool;
    if (!stillNeeded.empty()) {
        const bool fromNeeded =
            spawnNecessaryIngredient ||
            Random::Shared().Range(0.0f, 100.0f) < miniGame->Config()->SpawnCurrentlyNeededIngredientPercentage();
        if (fromNeeded) pool = &stillNeeded;
    }
    // With an empty pool there is no index to draw, so neither a launch nor a sound follows.
    if (pool->empty()) return;
    const Ref<MixingIngredientBase> ingredient = (*pool)[size_t(Random::Shared().Range(0, int(pool->size())))];
    launcher->LaunchIngredient(ingredient, ingredientContainer);
    miniGame->IngredientSpawnSound().Play(launcher->Owner());
}

// Refills one member list and returns it, so a reference from an earlier call shows the new
// content. The repeated entries weight the draw: an item with 3 required and 1 present is entered
// twice, another that lacks one unit once, and the first is then picked two times in three.
const std::vector<Ref<MixingIngredientBase>>& FallingIngredientSpawner::FindIngredientsStillNeeded() {
    ingredientsStillNeeded.clear();
    const Ref<const MixingDunkRecipe> recipe = miniGame->CurrentRecipe();
    const Ref<MixingResult> result = miniGame->CurrentMixingResult();
    if (!recipe || !result) return ingredientsStillNeeded;
    // The index is the item's place in the recipe, and the result is asked by the same index, so
    // both have to list the items in the same order.
    for (int i = 0; i < std::ssize(recipe->RequiredItems()); ++i) {
        if (result->GetIngredientCompletionStatus(i)) continue;
        const IngredientAmount& item = recipe->RequiredItems()[size_t(i)];
        if (!item.ingredient) continue;
        // What is already in the tin counts, although the layer's record is only written when it is baked.
        const int missing = std::max(0, item.requiredAmount - result->GetIngredientAmount(i));
        ingredientsStillNeeded.insert(ingredientsStillNeeded.end(), size_t(missing), item.ingredient);
    }
    return ingredientsStillNeeded;
}

}
