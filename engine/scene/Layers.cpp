/*
 * Reads a layer mask from content, as `all`, a list of numbers or an exclusion.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Reflection.h"

namespace Corvane::Engine {

void LayerMask::Reflect(TypeBuilder<LayerMask>& type) {
    type.Field("value", &LayerMask::value).Parser([](ValueReader& reader, const Value& value, LayerMask& mask) {
        if (const Value* excluded = value.Find("except")) {
            // The excluded part is itself a mask: `{except: [5]}` reads 32 and inverts it to -33.
            mask = ~reader.Get<LayerMask>(*excluded);
        } else if (value.text == "all") {
            mask = All();
        } else {
            mask = {};
            for (const int layer : reader.Get<std::vector<int>>(value)) {
                // `Of` wraps its argument, so 33 would otherwise pass as layer 1.
                if (layer < 0 || layer > 31) value.location.Error("there is no layer {}", layer);
                mask = mask | Of(layer);
            }
        }
        return true;
    });
}

}
