#pragma once

#include "game/minigames/core/cakes/GeneratedCake.h"

namespace Corvane::Project {

class ICakeGeneratorConfig {
public:
    virtual ~ICakeGeneratorConfig() = default;
    /// All layers stay at the cake's origin instead of being stacked.
    virtual bool ShouldAlignLayers() const = 0;
    /// The gap between stacked layers.
    virtual float CakeLayerOffset() const = 0;
};

/// Stacks the layers that a subclass adds.
class CakeGenerator {
public:
    /// With `generatedCake` it continues that one.
    explicit CakeGenerator(Ref<ICakeGeneratorConfig> cakeGeneratorConfig, Ref<GeneratedCake> generatedCake = nullptr)
        : generatorConfig(std::move(cakeGeneratorConfig)), generatedCake(std::move(generatedCake)) {}

    int CakeLayerCount() const { return generatedCake ? int(generatedCake->CakeLayers().size()) : 0; }
    void CreateCakeContainerIfNotExisting();
    void ApplyProperties();
    /// The caller gives the cake its id and adds it to the step's results.
    Ref<GeneratedCake> FinishCakeGeneration();

protected:
    Ref<ICakeGeneratorConfig> generatorConfig;
    Ref<GeneratedCake> generatedCake;
};

}
