#pragma once

#include "engine/core/Object.h"
#include "engine/core/math/Color.h"

#include <vector>

namespace Corvane::Engine {

/// A colour over 0..1, blended straight between keys and constant beyond them. Without keys it is opaque white.
///
/// In content: one colour, a list of colours spread evenly, or `{0: "#FFC83D", 1: "#F0527A00"}`.
struct Gradient {
    struct ColorKey {
        float time = 0;
        /// Its alpha is not used.
        Color color;

        static void Reflect(TypeBuilder<ColorKey>& type);
        bool operator==(const ColorKey&) const = default;
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;

        static void Reflect(TypeBuilder<AlphaKey>& type);
        bool operator==(const AlphaKey&) const = default;
    };

    /// Both lists are in order of time.
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    static Gradient Between(Color start, Color end);

    /// Adds a key for the colour and one for its alpha.
    void AddKey(float time, Color color);
    Color Evaluate(float time) const;

    static void Reflect(TypeBuilder<Gradient>& type);
    bool operator==(const Gradient&) const = default;
};

}
