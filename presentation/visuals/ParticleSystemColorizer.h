#pragma once

#include "engine/particles/ParticleSystem.h"

#include <unordered_map>

namespace Corvane::Project {

/// Recolours the particle systems of one effect, and can give them back the colours they were created with.
class ParticleSystemColorizer : public Component {
public:
    static void Reflect(TypeBuilder<ParticleSystemColorizer>& type);

    /// Live particles keep their colour.
    void Colorize(Color color);
    void RestoreInitialColors();

    std::vector<Ref<ParticleSystem>> particleSystems;

private:
    void OnCreate() override;

    std::unordered_map<Ref<ParticleSystem>, ParticleColor> particleSystemToOriginalColors;
};

}
