/*
 * Registers the fields of the liquid types and of a liquid's amount for reflection, and adds up
 * lists of amounts. The colouring type names LiquidType as its base, so colour, spilling, infinity
 * and viscosity are registered only there.
 */
#include "game/minigames/mixing/liquids/LiquidType.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void LiquidType::Reflect(TypeBuilder<LiquidType>& type) {
    // Spelled out because it differs from the C++ namespace of the class.
    type.Base<EnumItem>().FullName("Corvane.Project.Gameplay.MiniGames.MixingIngredients.LiquidType");
    type.Field("color", &LiquidType::color).Field("canSpillOut", &LiquidType::canSpillOut);
    type.Field("isInfinite", &LiquidType::isInfinite).Field("viscosity", &LiquidType::viscosity);
}

void ColorMixingLiquidType::Reflect(TypeBuilder<ColorMixingLiquidType>& type) {
    using Self = ColorMixingLiquidType;
    type.Base<LiquidType>();
    type.FullName("Corvane.Project.Gameplay.MiniGames.MixingIngredients.ColorMixing.ColorMixingLiquidType");
    type.Field("overrideDisplayColor", &Self::overrideDisplayColor).Field("displayColor", &Self::displayColor);
    type.Field("addsSaturation", &Self::addsSaturation)
        .Field("addsValue", &Self::addsValue)
        .Field("isShade", &Self::isShade);
}

void LiquidAmount::Reflect(TypeBuilder<LiquidAmount>& type) {
    type.Record().Field("liquidType", &LiquidAmount::liquidType).Field("currentVolume", &LiquidAmount::currentVolume);
}

// An empty list gives 0. Infinite liquids count with their currentVolume like the others.
float TotalVolume(const std::vector<LiquidAmount>& amounts) {
    float total = 0;
    for (const LiquidAmount& amount : amounts) total += amount.currentVolume;
    return total;
}

}
