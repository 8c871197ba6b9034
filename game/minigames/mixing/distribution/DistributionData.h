#pragma once

#include "engine/scene/SceneObject.h"
#include "framework/core/enums/Enum.h"
#include "framework/core/time/Duration.h"
#include "generated/IngredientPartIDs.h"
#include "generated/MixerIDs.h"

namespace Corvane::Project {

class Mixer;

/// A spoiled stretch of a bar, from its left end, in lengths of a whole bar.
struct BadPart {
    static void Reflect(TypeBuilder<BadPart>& type);

    float Start() const { return start; }
    float End() const { return end; }
    float Length() const { return end - start; }
    bool operator==(const BadPart&) const = default;

    float start = 0, end = 0;
};

/// One bar of a step, one long.
struct IngredientSpawn {
    static void Reflect(TypeBuilder<IngredientSpawn>& type);
    const std::vector<BadPart>& BadParts() const { return badParts; }

    std::vector<BadPart> badParts;
};

/// What the bars of a step are made of.
class IngredientPartID : public EnumItem, public IngredientPartIDsAccessors<IngredientPartID> {
public:
    static void Reflect(TypeBuilder<IngredientPartID>& type);
    /// A template with a mesh, one bar long along x.
    const Ref<SceneObject>& VisualPrefab() const { return visualPrefab; }

private:
    Ref<SceneObject> visualPrefab;
};

class IngredientPartIDs : public Enum<IngredientPartID> {};

/// A kind of mixer.
class MixerID : public EnumItem, public MixerIDsAccessors<MixerID> {
public:
    static void Reflect(TypeBuilder<MixerID>& type);
    const Ref<Mixer>& MixerPrefab() const { return mixerPrefab; }
    /// Its share of a step's good length, beside the others'.
    float Size() const { return size; }

private:
    Ref<Mixer> mixerPrefab;
    float size = 1;
};

class MixerIDs : public Enum<MixerID> {};

/// One mixer of a step, and the layer of the cake that it fills.
struct MixerSpawn {
    static void Reflect(TypeBuilder<MixerSpawn>& type);
    const Ref<MixerID>& GetMixerID() const { return mixerID; }
    int CakeIndex() const { return cakeIndex; }

    Ref<MixerID> mixerID;
    int cakeIndex = 0;
};

/// The bars and mixers of one step.
struct IngredientDistributionStepConfig {
    static void Reflect(TypeBuilder<IngredientDistributionStepConfig>& type);

    /// In seconds.
    float StepDuration() const { return float(stepDuration.Seconds()); }
    const Ref<IngredientPartID>& GetIngredientPartID() const { return ingredientPartID; }
    const std::vector<IngredientSpawn>& IngredientSpawns() const { return ingredientSpawns; }
    const std::vector<MixerSpawn>& MixerSpawns() const { return mixerSpawns; }

    Duration stepDuration = Duration::FromSeconds(500);
    Ref<IngredientPartID> ingredientPartID;
    std::vector<IngredientSpawn> ingredientSpawns;
    std::vector<MixerSpawn> mixerSpawns;
};

}
