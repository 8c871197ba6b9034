/*
 * Defines types whose Reflect functions give their names, fields and marks to the type registry.
 * Cake gathers plain, optional, container and nested values, and reaches the Layer types through
 * pointers to their base. RegisterTestRecords adds the records to the registry in one call.
 */
#pragma once

#include "framework/core/json/JsonWrapper.h"

// Records with a field of every kind, for the JSON tests and the fuzzer.
namespace Corvane::Framework::Fixtures {

enum class Topping { None = 0, Nuts = 1, Jam = 2, Cream = 4 };
// Marks Topping as combinable, so that Nuts and Cream together, 1 + 4 = 5, is a meaningful value
// though no enumerator has it.
constexpr bool IsFlags(Topping) {
    return true;
}

struct Layer {
    static void Reflect(TypeBuilder<Layer>& type) { type.Field("height", &Layer::height).Field("next", &Layer::next); }
    // Makes Layer polymorphic, so the real type behind a base pointer can be found and deleting
    // through that pointer is well defined.
    virtual ~Layer() = default;

    int height = 0;
    std::shared_ptr<Layer> next;
};

struct IcedLayer : Layer {
    static void Reflect(TypeBuilder<IcedLayer>& type) {
        type.Base<Layer>().Record().FullName("Bakery.IcedLayer").Field("glaze", &IcedLayer::glaze);
    }

    std::string glaze;
};

struct Crumbs : Layer {
    static void Reflect(TypeBuilder<Crumbs>& type) {
        type.Base<Layer>().Record().FullName("Bakery.Crumbs").Mark(JsonContent{"sizes"}).Field("sizes", &Crumbs::sizes);
    }

    std::vector<int> sizes;
};

struct SecretLayer : Layer {
    // Has a full name but no Record() call, unlike the two other derived layers.
    static void Reflect(TypeBuilder<SecretLayer>& type) { type.Base<Layer>().FullName("Bakery.SecretLayer"); }
};

struct Cake {
    static void Reflect(TypeBuilder<Cake>& type) {
        type.Record().FullName("Bakery.Cake").Field("name", &Cake::name).Field("weights", &Cake::weights);
        type.Field("replaced", &Cake::replaced).Mark(JsonArray{}).Field("slices", &Cake::slices).Formerly("pieces");
        type.Field("top", &Cake::top).Field("layers", &Cake::layers).Field("topping", &Cake::topping);
        type.Field("stock", &Cake::stock).Field("tags", &Cake::tags).Field("price", &Cake::price);
        type.Field("baked", &Cake::baked).Field("resting", &Cake::resting).Field("id", &Cake::id);
        type.Field("area", &Cake::area).Field("corners", &Cake::corners).Field("tiers", &Cake::tiers);
    }

    std::string name;
    std::vector<float> weights, replaced;
    uint8_t slices = 0;
    std::shared_ptr<Layer> top;
    std::vector<std::shared_ptr<Layer>> layers;
    Topping topping = Topping::None;
    std::map<std::string, int> stock;
    std::set<char> tags;
    std::optional<double> price;
    DateTime baked;
    TimeSpan resting;
    Guid id;
    Rect area;
    std::array<Vector2, 2> corners;
    // A Cake may hold Cakes: a vector accepts a type that is still incomplete at this point, where
    // a plain member could not.
    std::vector<Cake> tiers;
};

inline void RegisterTestRecords() {
    Types::Add<Layer, IcedLayer, Crumbs, SecretLayer, Cake>();
}

}
