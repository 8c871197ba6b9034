/*
 * Declares the country context and the widgets that share it on the world map. The selector offers
 * the contexts, the tab indicator asks it to change the selection, and the visualizers show one
 * context at a time. A press of the play button travels through the context's event to whoever
 * subscribed.
 */
#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/ui/selectors/ButtonContextSelector.h"
#include "game/ui/selectors/UiTab.h"

namespace Corvane::Engine {
class Localize;
}

namespace Corvane::Project {

// Declared only, to keep the include out of this header. Members that look inside a country, such
// as IsLocked, have their bodies in the .cpp file.
class CountryConfig;

/// A country as the world map's widgets see it.
class UiCountryContext final : public Object, public IUiTabContext {
public:
    explicit UiCountryContext(Ref<CountryConfig> countryConfig) : countryConfig(std::move(countryConfig)) {}

    const Ref<CountryConfig>& GetCountryConfig() const { return countryConfig; }
    bool IsLocked() const override;
    // Sends the country along, so one handler can serve several contexts.
    void DispatchPlayClicked() { PlayClicked.Dispatch(countryConfig); }

    SafeEvent<Ref<CountryConfig>> PlayClicked;

private:
    Ref<CountryConfig> countryConfig;
};

// Lets CountryTabIndicator find the selector as a component of its container without knowing the
// concrete class.
class ICountrySelector {
public:
    virtual ~ICountrySelector() = default;
    virtual IUiContextSelector<UiCountryContext>& Countries() = 0;
    virtual void ForceSelect(Ref<CountryConfig> country) = 0;
};

class ButtonCountrySelector final : public ButtonContextSelector<UiCountryContext>, public ICountrySelector {
public:
    static void Reflect(TypeBuilder<ButtonCountrySelector>& type);

    // The selector is itself the list of contexts, so no second object has to be kept in step.
    IUiContextSelector<UiCountryContext>& Countries() override { return *this; }
    void ForceSelect(Ref<CountryConfig> country) override;

private:
    void OnPopulate() override;
};

class CountryTabIndicator final : public UiTabIndicator<UiCountryContext> {
public:
    static void Reflect(TypeBuilder<CountryTabIndicator>& type);

private:
    void OnUiTabClicked(int index) override;
};

/// Shows the country's name.
class CountryVisualizer final : public DataVisualizer<UiCountryContext> {
public:
    static void Reflect(TypeBuilder<CountryVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<Localize> countryNameLocalize;
};

// Subscribes to its button once, on creation, and looks up the country at the moment of the click,
// so showing another country needs no new subscription. The lock is refreshed with each display.
class WorldMapPlayButton final : public DataVisualizer<UiCountryContext> {
public:
    static void Reflect(TypeBuilder<WorldMapPlayButton>& type);

private:
    void OnCreate() override;
    void OnDisplay() override;
    void OnClick();

    Ref<PrettyButton> prettyButton;
};

}
