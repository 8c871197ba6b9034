/*
 * Sets the table for one step and clears it afterwards. Spawn drops a bar for each ingredient
 * entry, then measures how much unspoiled length those bars hold and shares it among the mixers by
 * size, so the mixers' targets depend on the same spawn list as the bars. Bars are not listed here
 * but looked up under ingredientPartSpawnTransform, while mixers are kept in `mixers`, which
 * SpawnMixers appends to and the end of DespawnEnumerator empties.
 */
#include "game/minigames/mixing/distribution/DistributionSpawner.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/minigames/mixing/distribution/DistributionConfig.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Mixer.h"

namespace Corvane::Project {
namespace {

constexpr float SlideSeconds = 0.5f;

}

void IngredientDistributionSpawner::Reflect(TypeBuilder<IngredientDistributionSpawner>& type) {
    using Self = IngredientDistributionSpawner;
    type.Base<Component>().Field("ingredientPartPrefab", &Self::ingredientPartPrefab).Required();
    type.Field("ingredientPartSpawnTransform", &Self::ingredientPartSpawnTransform).Required();
    type.Field("ingredientPartExitTransform", &Self::ingredientPartExitTransform).Required();
    type.Field("mixerSpawnTransforms", &Self::mixerSpawnTransforms).Required();
    type.Field("mixerEnterTransform", &Self::mixerEnterTransform).Required();
    type.Field("mixerExitTransform", &Self::mixerExitTransform).Required();
    type.Field("mixerEnterSound", &Self::mixerEnterSound).Field("exitSound", &Self::exitSound);
}

void IngredientDistributionSpawner::Spawn(const IIngredientDistributionConfig& config,
                                          const IngredientDistributionStepConfig& stepConfig) {
    SpawnIngredientPart(stepConfig.IngredientSpawns(), stepConfig.GetIngredientPartID());
    SpawnMixers(stepConfig.MixerSpawns(), GetIngredientsLengthWithoutBadParts(stepConfig.IngredientSpawns()),
                GetTotalMixerSpawnsFill(stepConfig.MixerSpawns()), config.MixerBadPartsLengthGrace());
}

void IngredientDistributionSpawner::SpawnIngredientPart(const std::vector<IngredientSpawn>& spawns,
                                                        const Ref<IngredientPartID>& id) {
    for (int i = 0; i < std::ssize(spawns); ++i) {
        const Ref<IngredientPart> bar = SpawnEmptyIngredientPart();
        bar->InitializeThroughSpawn(id, spawns[i].BadParts());
        // Each bar starts half a unit above the one before, at 2, 2.5, 3 and so on over the spawn
        // point, so they come down staggered rather than from one spot.
        bar->Owner()->SetPosition(bar->Owner()->Position() + Axis::Up * (2 + 0.5f * float(i)));
    }
}

float IngredientDistributionSpawner::GetIngredientsLengthWithoutBadParts(const std::vector<IngredientSpawn>& spawns) {
    // Counts one for each bar, which must agree with the length that
    // IngredientPart::InitializeThroughSpawn gives it.
    float length = float(spawns.size());
    for (const IngredientSpawn& spawn : spawns) {
        for (const BadPart& part : spawn.BadParts()) length -= part.Length();
    }
    return length;
}

float IngredientDistributionSpawner::GetTotalMixerSpawnsFill(const std::vector<MixerSpawn>& spawns) {
    float total = 0;
    for (const MixerSpawn& spawn : spawns) {
        if (spawn.GetMixerID()) total += spawn.GetMixerID()->Size();
    }
    return total;
}

void IngredientDistributionSpawner::SpawnMixers(const std::vector<MixerSpawn>& spawns,
                                                float ingredientLengthWithoutBadParts, float totalMixerSpawnFill,
                                                float badPartsLengthGrace) {
    for (int i = 0; i < std::ssize(spawns); ++i) {
        // Running out of places ends the loop with an error, and the mixers already placed stay in
        // play.
        if (i >= std::ssize(mixerSpawnTransforms)) {
            Log::Error("{} mixer spawns are required", spawns.size());
            return;
        }
        const Ref<MixerID>& kind = spawns[i].GetMixerID();
        // A skipped entry still uses up its index, so the later mixers keep their own places and
        // delays.
        if (!kind || !kind->MixerPrefab()) continue;
        const Ref<Mixer> mixer = Instantiate(kind->MixerPrefab(), mixerSpawnTransforms[i]);
        // With no total size there is nothing to divide by, so the share is 0; a mixer that
        // requires 0 overspills at its first piece.
        const float share = totalMixerSpawnFill > 0 ? kind->Size() / totalMixerSpawnFill : 0;
        mixer->Initialize(spawns[i].CakeIndex(), share * ingredientLengthWithoutBadParts, badPartsLengthGrace);
        // The mixer belongs to its place from the start and is only moved to the entrance in world
        // space; sliding to local zero then brings it home. Starts are 0.12 s apart, so the third
        // sets off at 0.24 s and arrives at 0.74 s.
        mixer->Owner()->SetPosition(mixerEnterTransform->Position());
        Tweens::LocalMove(mixer->Owner(), {}, SlideSeconds).SetDelay(0.12f * float(i));
        mixerEnterSound.Play(mixer->Owner());
        mixers.push_back(mixer);
    }
}

Ref<IngredientPart> IngredientDistributionSpawner::SpawnEmptyIngredientPart() {
    return Instantiate(ingredientPartPrefab, ingredientPartSpawnTransform);
}

std::vector<Ref<IngredientPart>> IngredientDistributionSpawner::IngredientParts() const {
    return ingredientPartSpawnTransform->GetComponentsInChildren<IngredientPart>();
}

Steps IngredientDistributionSpawner::DespawnEnumerator() {
    Sequence leaving = Tweens::Sequence();
    for (const auto& held : ingredientPartSpawnTransform->GetComponentsInChildren<IngredientPartInteractiveObject>()) {
        // Without this, gravity and contacts would pull against the slide, and the finger could
        // still pick the bar.
        held->EnablePhysics(false);
        leaving = leaving.Join(Tweens::Move(held->Owner(), ingredientPartExitTransform->Position(), SlideSeconds));
    }
    for (const Ref<Mixer>& mixer : mixers) {
        if (mixer) leaving = leaving.Join(Tweens::Move(mixer->Owner(), mixerExitTransform->Position(), SlideSeconds));
    }
    // Runs once the joined slides are over. Clearing the list matters because SpawnMixers only
    // appends, and the next step would otherwise begin with dead references.
    leaving = leaving.AppendCallback({this, [this] {
                                          for (const Ref<SceneObject>& child : ingredientPartSpawnTransform->Children())
                                              Destroy(child);
                                          for (const Ref<Mixer>& mixer : mixers) {
                                              if (mixer) Destroy(mixer->Owner());
                                          }
                                          mixers.clear();
                                      }});
    // Played before the wait below, so it is heard with the slide and not after it.
    exitSound.Play(Owner());
    co_yield leaving.AsSteps();
}

}
