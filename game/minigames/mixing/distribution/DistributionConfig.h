/*
 * Puts the distribution game's settings behind one interface, so that the game and the storage
 * read a plain config and an override in the same way. The plain config owns the steps, the
 * generators and the grace, while the override keeps no copy and forwards those getters to its
 * base. The config also creates the storage, which holds the layers' results and later runs the
 * generators of the config it is attached to.
 */
#pragma once

#include "game/minigames/core/configs/MiniGameConfigOverride.h"
#include "game/minigames/mixing/distribution/DistributionData.h"
#include "game/minigames/mixing/distribution/DistributionResults.h"

namespace Corvane::Project {

/// The distribution game's settings.
class IIngredientDistributionConfig : public virtual IMiniGameConfig {
public:
    virtual const std::vector<IngredientDistributionStepConfig>& Steps() const = 0;
    virtual const std::vector<Ref<IngredientDistributionResultGenerator>>& ResultGenerators() const = 0;
    /// The spoiled length in one piece that a mixer lets pass, in bar lengths.
    virtual float MixerBadPartsLengthGrace() const = 0;
};

class IngredientDistributionMiniGameConfig : public MiniGameConfig, public IIngredientDistributionConfig {
public:
    static void Reflect(TypeBuilder<IngredientDistributionMiniGameConfig>& type);

    const std::vector<IngredientDistributionStepConfig>& Steps() const override { return steps; }
    const std::vector<Ref<IngredientDistributionResultGenerator>>& ResultGenerators() const override {
        return resultGenerators;
    }
    float MixerBadPartsLengthGrace() const override { return mixerBadPartsLengthGrace; }
    /// All the steps' durations.
    std::optional<float> MaximumGameTime() const override;
    std::shared_ptr<MiniGameStorageBase> CreateStorage() const override;

private:
    void OnValidate(Validation& validation) override;

    // A tenth of a bar unless the settings say otherwise.
    float mixerBadPartsLengthGrace = 0.1f;
    // Played in this order. The game points straight into this list while it starts a step, so it
    // must not change during play.
    std::vector<IngredientDistributionStepConfig> steps;
    // Run in this order by the storage, which calls each entry directly, so none may be left
    // unset.
    std::vector<Ref<IngredientDistributionResultGenerator>> resultGenerators;
};

/// Another name and clipboard for the same steps.
class IngredientDistributionConfigOverride : public MiniGameConfigOverride<IngredientDistributionMiniGameConfig>,
                                             public IIngredientDistributionConfig {
public:
    static void Reflect(TypeBuilder<IngredientDistributionConfigOverride>& type);

    // Looked up through the base on each call, so a base config must be set before this or the
    // getters below are used.
    const std::vector<IngredientDistributionStepConfig>& Steps() const override { return BaseConfig()->Steps(); }
    const std::vector<Ref<IngredientDistributionResultGenerator>>& ResultGenerators() const override {
        return BaseConfig()->ResultGenerators();
    }
    float MixerBadPartsLengthGrace() const override { return BaseConfig()->MixerBadPartsLengthGrace(); }
};

/// Holds the layers' results, and builds the cake from them.
class IngredientDistributionStorage : public MiniGameStorage<IngredientDistributionOutputResults> {
public:
    // GenerateResults tests this same record for null before reading it, and other callers need to
    // do likewise.
    std::shared_ptr<IngredientDistributionOutputResults> GenerationResults() const { return SerializableData(); }
    // Takes the play's results when the game stops, or the made-up record of a run without input.
    void StoreResults(std::shared_ptr<IngredientDistributionOutputResults> given) { SetSerializableData(given); }

    void GenerateResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
    /// One layer, half as full again as it should be, and half spoiled.
    void GenerateNoInputResults(Ref<MiniGameSequenceStep> step, Ref<SequenceGenerationResults> results) override;
};

}
