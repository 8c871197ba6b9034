#pragma once

#include "generated/MixingResultGenerators.h"

namespace Corvane::Project {

class IGeneratedCakeLayer;
class MiniGameSequenceStep;
class MixingIngredientsStorage;
class MixingResult;
class SequenceGenerationResults;

/// Turns a step's mixing results into something that later steps use: a cake, colours or dirtiness.
class MixingResultGenerator : public EnumItem, public MixingResultGeneratorsAccessors<MixingResultGenerator> {
public:
    static void Reflect(TypeBuilder<MixingResultGenerator>& type);

    /// The storage has a record, but perhaps one with fewer layers than the step has recipes.
    virtual void GenerateResult(const MixingIngredientsStorage& storage, const Ref<MiniGameSequenceStep>& step,
                                const Ref<SequenceGenerationResults>& results) = 0;
    /// Runs every modifier on and below the layer, active or not.
    void ApplyModificationsToLayer(const Ref<IGeneratedCakeLayer>& layer, const MixingResult& result);
};

class MixingResultGenerators : public Enum<MixingResultGenerator> {};

/// A part of a layer's template that shows what went into the mix.
class IMixingResultModifier {
public:
    virtual ~IMixingResultModifier() = default;
    virtual void Modify(const MixingResultGenerator& generator, const MixingResult& mixingResult) = 0;
};

}
