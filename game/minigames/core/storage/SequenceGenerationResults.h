#pragma once

#include "engine/scene/SceneObject.h"

namespace Corvane::Project {

class MiniGameResourceGenerator;
class MiniGameSequenceStep;

/// The objects rebuilt from records. They lie under a hidden parent that outlasts scenes, until someone moves them out.
class SequenceGenerationResults final : public Object {
public:
    using Objects = std::vector<Ref<SceneObject>>;

    explicit SequenceGenerationResults(std::string parentName);

    /// In the order in which the steps first received objects.
    const auto& GenerationResults() const { return generationResults; }
    /// Empty when the step has none.
    Objects GetResultsForStep(const Ref<MiniGameSequenceStep>& step) const;
    const Objects& GeneratorGenerationResults() const { return generatorGenerationResults; }
    /// The inactive object that results are moved under.
    const Ref<SceneObject>& ReparentableTransform() const { return reparentableTransform; }

    /// Also marks the step.
    void AddResultToStep(const Ref<MiniGameSequenceStep>& step, Ref<SceneObject> result, bool reparent = true);
    void AddResultToResourceGenerator(const Ref<MiniGameResourceGenerator>& generator, Ref<SceneObject> result,
                                      bool reparent = true);

    void MarkStepAsGenerated(const Ref<MiniGameSequenceStep>& step);
    bool IsStepGenerated(const Ref<MiniGameSequenceStep>& step) const;
    void MarkResourceGeneratorAsGenerated(const Ref<MiniGameResourceGenerator>& generator);
    bool IsResourceGeneratorGenerated(const Ref<MiniGameResourceGenerator>& generator) const;

    /// Destroys its objects. It is not used again.
    void CleanupGeneratedResources();
    bool IsCleanedUp() const { return !resultsParent; }

private:
    Ref<SceneObject> resultsParent, reparentableTransform;
    std::vector<std::pair<Ref<MiniGameSequenceStep>, Objects>> generationResults;
    Objects generatorGenerationResults;
    std::vector<Ref<MiniGameSequenceStep>> generatedSteps;
    std::vector<Ref<MiniGameResourceGenerator>> generatedGenerators;
};

}
