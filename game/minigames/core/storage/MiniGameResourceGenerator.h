#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

class MiniGameSequenceStep;
class SequenceGenerationResults;

/// Makes an extra object before or after a step, at most once in each set of results.
class MiniGameResourceGenerator : public EnumItem {
public:
    static void Reflect(TypeBuilder<MiniGameResourceGenerator>& type) { type.Base<EnumItem>(); }

    virtual void Generate(Ref<MiniGameSequenceStep> attachedStep, Ref<SequenceGenerationResults> results) = 0;
};

class MiniGameResourceGenerators : public Enum<MiniGameResourceGenerator> {};

/// Makes a copy of a template.
class GameObjectMiniGameResourceGenerator : public MiniGameResourceGenerator {
public:
    static void Reflect(TypeBuilder<GameObjectMiniGameResourceGenerator>& type);

    void Generate(Ref<MiniGameSequenceStep> attachedStep, Ref<SequenceGenerationResults> results) override;

protected:
    AssetReferenceGameObject prefab;
};

}
