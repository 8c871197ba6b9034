#pragma once

#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"
#include "presentation/animation/CustomEase.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

class CountryConfig;

class ICountryDoor {
public:
    virtual ~ICountryDoor() = default;
    virtual Ref<CountryConfig> GetCountryConfig() const = 0;
    /// Moves the camera to it.
    virtual void Select(bool instant) = 0;
    virtual void Close() = 0;
    virtual void Open(Action<> onOpenedCallback) = 0;
    virtual void SetLocked(bool locked) = 0;
};

/// The way into a country, in the main-menu scene.
class CountryDoor final : public Component, public ICountryDoor {
public:
    static constexpr float TRANSITION_DURATION = 0.65f;

    static void Reflect(TypeBuilder<CountryDoor>& type);

    Ref<CountryConfig> GetCountryConfig() const override { return countryConfig; }
    /// The camera always glides.
    void Select(bool instant) override;
    void Close() override;
    void Open(Action<> onOpenedCallback) override;
    /// The window shows the lock; a door looks the same either way.
    void SetLocked(bool) override {}

private:
    void OnDestroy() override { Routine::StopAndClear(openDoorRoutine); }

    Ref<CountryConfig> countryConfig;
    Ref<TimelinePlayer> timeline;
    CustomEase cameraTransitionEase = Ease::OutCubic;
    Routine openDoorRoutine;
};

/// A service while the main-menu scene is loaded.
class ICountryDoors {
public:
    virtual ~ICountryDoors() = default;
    virtual void SelectDoor(Ref<CountryConfig> country) = 0;
    /// Calls back at once for a country without a door.
    virtual void OpenDoor(Ref<CountryConfig> country, Action<> onOpenedCallback) = 0;
};

class CountryDoors final : public Component, public ICountryDoors {
public:
    static void Reflect(TypeBuilder<CountryDoors>& type);

    void SelectDoor(Ref<CountryConfig> country) override;
    void OpenDoor(Ref<CountryConfig> country, Action<> onOpenedCallback) override;
    bool HasCountryDoor(const Ref<CountryConfig>& country) const { return countryToDoor.contains(country); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Populate();

    std::unordered_map<Ref<CountryConfig>, Ref<ICountryDoor>> countryToDoor;
    std::vector<Ref<ICountryDoor>> countryDoors;
};

}
