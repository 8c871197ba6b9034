/*
 * Finds the door that belongs to a country, moves the camera to it and plays its opening.
 * CountryDoors registers itself as a service when created and fills its map from country to door,
 * which later calls rely on. It withdraws the service when destroyed.
 */
#include "game/flow/worldmap/CountryDoors.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "presentation/cameras/CameraID.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

void CountryDoor::Reflect(TypeBuilder<CountryDoor>& type) {
    type.Base<Component>().Field("countryConfig", &CountryDoor::countryConfig).Required();
    type.Field("timeline", &CountryDoor::timeline).Required();
    type.Field("cameraTransitionEase", &CountryDoor::cameraTransitionEase);
}

void CountryDoor::Select(bool) {
    Svc::Camera()->Transition().To(countryConfig->CountrySelectCamera(), TRANSITION_DURATION, cameraTransitionEase);
}

void CountryDoor::Close() {
    RewindAndStop(timeline);
}

void CountryDoor::Open(Action<> onOpenedCallback) {
    // The routine is held by the door, so that OnDestroy can stop an opening that is still
    // playing.
    PlayWithCallback(timeline, openDoorRoutine, std::move(onOpenedCallback));
}

void CountryDoors::Reflect(TypeBuilder<CountryDoors>& type) {
    type.Base<Component>().Field("countryDoors", &CountryDoors::countryDoors);
}

void CountryDoors::OnCreate() {
    ServiceLocator::RegisterInstance<ICountryDoors>(this);
    Populate();
}

void CountryDoors::OnDestroy() {
    ServiceLocator::RemoveInstance<ICountryDoors>(this);
}

void CountryDoors::Populate() {
    countryToDoor.clear();
    // Doors beyond the number of countries are left out: with five countries and seven doors, the
    // last two are neither closed nor entered in the map.
    const size_t count = std::min(CountryConfig::Values()->Items().size(), countryDoors.size());
    for (const Ref<ICountryDoor>& door : std::span(countryDoors).first(count)) {
        const Ref<CountryConfig> country = door->GetCountryConfig();
        door->Close();
        door->SetLocked(country->IsLockedInUi());
        // The map keeps one door for each country, so a second one is refused with an error rather
        // than silently dropped.
        if (!countryToDoor.emplace(country, door).second) throw ArgumentError("{} has two doors", country->Name());
    }
}

void CountryDoors::SelectDoor(Ref<CountryConfig> country) {
    // The check also keeps operator[] from adding an empty entry. Without a door, the camera stays
    // where it is.
    if (HasCountryDoor(country)) countryToDoor[country]->Select(false);
}

void CountryDoors::OpenDoor(Ref<CountryConfig> country, Action<> onOpenedCallback) {
    if (HasCountryDoor(country)) return countryToDoor[country]->Open(std::move(onOpenedCallback));
    // A caller that waits for the opening can go on even though there is no door. The callback
    // itself may be empty.
    if (onOpenedCallback) onOpenedCallback();
}

}
