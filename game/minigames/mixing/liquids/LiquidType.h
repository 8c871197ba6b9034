#pragma once

#include "engine/core/Math.h"
#include "generated/LiquidTypes.h"

namespace Corvane::Project {

/// Something that can be poured, flour and rice included.
class LiquidType : public EnumItem, public LiquidTypesAccessors<LiquidType> {
public:
    static void Reflect(TypeBuilder<LiquidType>& type);

    /// What it brings to a mix.
    Engine::Color Color() const { return color; }
    /// How it looks in its bottle and in the air.
    virtual Engine::Color DisplayColor() const { return color; }
    bool CanSpillOut() const { return canSpillOut; }
    /// Pouring never uses it up.
    bool IsInfinite() const { return isInfinite; }
    /// From 0 for water to 1 for dough.
    float Viscosity() const { return viscosity; }

private:
    Engine::Color color;
    bool canSpillOut = false, isInfinite = false;
    float viscosity = 0;
};

/// A food colouring.
class ColorMixingLiquidType : public LiquidType {
public:
    static void Reflect(TypeBuilder<ColorMixingLiquidType>& type);

    Engine::Color DisplayColor() const override { return overrideDisplayColor ? displayColor : Color(); }
    bool AddsSaturation() const { return addsSaturation; }
    bool AddsValue() const { return addsValue; }
    /// Black or white: it has no say in the hue.
    bool IsShade() const { return isShade; }

private:
    bool overrideDisplayColor = false;
    Engine::Color displayColor;
    bool addsSaturation = false, addsValue = false, isShade = false;
};

class LiquidTypes : public Enum<LiquidType> {};

struct LiquidAmount {
    static void Reflect(TypeBuilder<LiquidAmount>& type);

    void SetVolume(float volume) { currentVolume = volume; }
    void AddVolume(float volume) { currentVolume += volume; }
    void RemoveVolume(float volume) { currentVolume = std::max(currentVolume - volume, 0.0f); }

    Ref<LiquidType> liquidType;
    float currentVolume = 0;
};

/// All the liquid in the list.
float TotalVolume(const std::vector<LiquidAmount>& amounts);

}
