#pragma once

#include "engine/core/Object.h"

namespace Corvane::Engine {

/// Objects lie on one of the layers 0..31. These two mean something to the engine.
namespace Layers {
inline constexpr int Default = 0;
/// Left out of queries that name no layers.
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
}

/// A set of layers. In content it is a list of their numbers, `all`, or `{except: [5]}`.
struct LayerMask {
    int32_t value = 0;

    static void Reflect(TypeBuilder<LayerMask>& type);
    static constexpr LayerMask All() { return {-1}; }
    template <class... Layer> static constexpr LayerMask Of(Layer... layers) {
        return {int32_t(((1u << (layers & 31)) | ... | 0u))};
    }

    constexpr bool Contains(int layer) const { return value & Of(layer).value; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
    constexpr LayerMask operator&(LayerMask other) const { return {value & other.value}; }
    bool operator==(const LayerMask&) const = default;
};

}
