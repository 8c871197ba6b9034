#pragma once

#include "game/minigames/mixing/generators/MixingResultGenerator.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"
#include "game/minigames/mixing/outputs/MixConsistency.h"

namespace Corvane::Project {

struct ColorOutputConfig {
    static void Reflect(TypeBuilder<ColorOutputConfig>& type);

    int targetRecipeIndex = 0;
    ColorSlot targetColorSlot = ColorSlot::Slot1;
    /// A layer that was not finished gives the default colour, and not nothing.
    bool alwaysComplete = false;
    Color defaultColor = Color::Clear;
};

/// Hands the colour of each finished tin on, in a `ColorOutputManager`.
class ColorMixingResultGenerator : public MixingResultGenerator {
public:
    static void Reflect(TypeBuilder<ColorMixingResultGenerator>& type);

    void GenerateResult(const MixingIngredientsStorage& storage, const Ref<MiniGameSequenceStep>& step,
                        const Ref<SequenceGenerationResults>& results) override;

private:
    Ref<ReferenceId> colorOutputId;
    std::vector<ColorOutputConfig> colorOutputConfigs;
};

/// Hands on how badly each tin was mixed, in a `MixConsistencyOutputManager`.
class ConsistencyMixingResultGenerator : public MixingResultGenerator {
public:
    static void Reflect(TypeBuilder<ConsistencyMixingResultGenerator>& type);

    void GenerateResult(const MixingIngredientsStorage& storage, const Ref<MiniGameSequenceStep>& step,
                        const Ref<SequenceGenerationResults>& results) override;

private:
    Ref<ReferenceId> outputId;
    std::vector<MixConsistencyConfig> outputConfigs;
};

}
