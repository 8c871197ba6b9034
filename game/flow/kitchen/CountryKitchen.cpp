#include "game/flow/kitchen/CountryKitchen.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"

namespace Corvane::Project {
namespace {

bool IsPlaced(const std::vector<Ref<SceneObject>>& placed, const Ref<SceneObject>& standIn) {
    return std::ranges::find(placed, standIn) != placed.end();
}

}

void CountryKitchenLook::Reflect(TypeBuilder<CountryKitchenLook>& type) {
    type.Field("wall", &CountryKitchenLook::wall)
        .Field("counter", &CountryKitchenLook::counter)
        .Field("props", &CountryKitchenLook::props);
}

void KitchenPropPlace::Reflect(TypeBuilder<KitchenPropPlace>& type) {
    type.Field("prop", &KitchenPropPlace::prop).Required().Field("by", &KitchenPropPlace::by).Required();
}

void CountryKitchen::Reflect(TypeBuilder<CountryKitchen>& type) {
    type.Base<Component>()
        .Field("wall", &CountryKitchen::wall)
        .Required()
        .Field("counter", &CountryKitchen::counter)
        .Required()
        .Field("places", &CountryKitchen::places);
}

Ref<CountryConfig> CountryKitchen::RunningCountry() {
    if (!Svc::GameController.Exists()) return nullptr;
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    if (!sequence || !sequence->Config()) return nullptr;
    return sequence->Config()->GetCountryConfig();
}

void CountryKitchen::OnCreate() {
    if (const Ref<CountryConfig> country = RunningCountry(); country && country->KitchenLook().props)
        Dress(country->KitchenLook());
}

void CountryKitchen::Dress(const CountryKitchenLook& look) {
    for (const auto& tile : wall->GetComponentsInChildren<Renderer>(Inactive::Include)) tile->color = look.wall;
    counter->color = look.counter;
    props = Instantiate(look.props.Get(), Owner());

    // Each stand-in shows only where the room has the prop that it replaces, and takes that prop's place and size.
    const Ref<SceneObject> room = Owner()->Parent();
    std::vector<Ref<SceneObject>> placed;
    for (const KitchenPropPlace& place : places) {
        const Ref<SceneObject> standIn = props->Find(place.by);
        if (!standIn) continue;
        const Ref<SceneObject> prop = room ? room->Find(place.prop) : nullptr;
        // The first matching place wins. With places {pan, wok} and {pot, wok}, the wok takes the
        // pan's spot and the pot stays visible. A prop that is already inactive is passed over, so
        // it is not replaced twice.
        if (!prop || !prop->ActiveSelf() || IsPlaced(placed, standIn)) continue;
        standIn->SetPosition(prop->Position());
        standIn->SetRotation(prop->Rotation() * standIn->LocalRotation());
        standIn->SetLocalScale(standIn->LocalScale() * prop->LocalScale());
        prop->SetActive(false);
        placed.push_back(standIn);
    }
    for (const KitchenPropPlace& place : places) {
        if (const Ref<SceneObject> standIn = props->Find(place.by); standIn && !IsPlaced(placed, standIn))
            standIn->SetActive(false);
    }
}

}
