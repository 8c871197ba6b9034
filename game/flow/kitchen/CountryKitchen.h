#pragma once

#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"

namespace Corvane::Project {

class CountryConfig;

/// How a country dresses the kitchens that its cakes share: the wall's and the counter's colours, and its props.
struct CountryKitchenLook {
    static void Reflect(TypeBuilder<CountryKitchenLook>& type);
    bool operator==(const CountryKitchenLook&) const = default;

    Color wall = Color::White;
    Color counter = Color::White;
    /// Stands at the foot of the wall. Its children named by a room's `places` stand in for that room's props.
    AssetReferenceGameObject props;
};

/// One of a room's own props, and the child of a country's props that takes its place.
struct KitchenPropPlace {
    static void Reflect(TypeBuilder<KitchenPropPlace>& type);
    bool operator==(const KitchenPropPlace&) const = default;

    std::string prop;
    std::string by;
};

/// Dresses a shared kitchen in the colours and props of the running challenge's country, as it is created, so that the
/// look is there behind the loading screen. Without a running challenge, or for a country without a look, the room
/// keeps its own.
class CountryKitchen final : public Component {
public:
    static void Reflect(TypeBuilder<CountryKitchen>& type);

    /// Whoever is running, or none.
    static Ref<CountryConfig> RunningCountry();
    /// The country's props, once dressed.
    const Ref<SceneObject>& Props() const { return props; }

private:
    void OnCreate() override;
    void Dress(const CountryKitchenLook& look);

    /// Everything drawn below it takes the wall's colour.
    Ref<SceneObject> wall;
    Ref<Renderer> counter;
    /// Looked up by name among the room's children, as a scene may have any of them or none.
    std::vector<KitchenPropPlace> places;
    Ref<SceneObject> props;
};

}
