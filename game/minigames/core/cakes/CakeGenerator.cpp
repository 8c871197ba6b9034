/*
 * Finishes a cake by walking its layers in order and giving each the one before it, from which it
 * can work out its place.
 */
#include "game/minigames/core/cakes/CakeGenerator.h"

namespace Corvane::Project {

void CakeGenerator::CreateCakeContainerIfNotExisting() {
    if (!generatedCake) generatedCake = SceneObject::Create("Generated Cake")->AddComponent<GeneratedCake>();
}

void CakeGenerator::ApplyProperties() {
    // Empty for the first layer, which has none before it.
    Ref<IGeneratedCakeLayer> previous;
    for (const auto& layer : generatedCake->CakeLayers()) {
        layer->ApplyProperties(previous, generatorConfig->ShouldAlignLayers(), generatorConfig->CakeLayerOffset());
        previous = layer;
    }
}

Ref<GeneratedCake> CakeGenerator::FinishCakeGeneration() {
    // ApplyProperties uses the container without checking it.
    CreateCakeContainerIfNotExisting();
    ApplyProperties();
    return generatedCake;
}

}
