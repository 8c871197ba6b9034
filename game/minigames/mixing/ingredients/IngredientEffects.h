#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/minigames/mixing/liquids/LiquidType.h"

namespace Corvane::Engine {
class ParticleSystem;
class Renderer;
}

namespace Corvane::Project {

class MixingIngredientObject;

/// Gives a container's particles, and its bottle if it names one, the colour of its liquid.
class IngredientColorizable : public Component {
public:
    static void Reflect(TypeBuilder<IngredientColorizable>& type);

private:
    void OnStart() override;

    Ref<MixingIngredientObject> ingredientObject;
    std::vector<Ref<ParticleSystem>> particleSystems;
    Ref<Renderer> bottleRenderer;
};

/// An effect that whoever spawns it can tint.
class SpawnedColorizableParticles : public Component {
public:
    static void Reflect(TypeBuilder<SpawnedColorizableParticles>& type);

    void Colorize(Color color);

private:
    std::vector<Ref<ParticleSystem>> particleSystems;
};

/// An effect that thickens the more of one liquid has lately been poured, such as flour hanging in the air.
class MixingEmissionFeedback : public Component {
public:
    static void Reflect(TypeBuilder<MixingEmissionFeedback>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLiquidPoured(Ref<LiquidType> type, float amount);

    Ref<LiquidType> liquidType;
    float fullStrengthLiquidAmount = 500, trackedLiquidReductionPerSecond = 50;
    Ref<ParticleSystem> particleSystem;

    float liquidAmount = 0;
    Subscription liquidPoured;
};

}
