/*
 * Builds a context for each country that the build offers and lets the world map's widgets select,
 * name and play it. A tab click is passed to the selector as a country, and the name and the play
 * button read whichever context they are showing. The play button then raises the event on that
 * context, so listeners subscribe to the contexts and not to the button.
 */
#include "game/flow/worldmap/CountryWidgets.h"

#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/flow/worldmap/CountryConfig.h"

namespace Corvane::Project {

bool UiCountryContext::IsLocked() const {
    return countryConfig->IsLockedInUi();
}

void ButtonCountrySelector::Reflect(TypeBuilder<ButtonCountrySelector>& type) {
    type.Base<ButtonContextSelector<UiCountryContext>>();
}

void ButtonCountrySelector::OnPopulate() {
    contexts.clear();
    // The old index could point at another country once the list is rebuilt, so nothing is
    // selected until a new choice is made.
    currentContextIndex = -1;
    for (const Ref<CountryConfig>& country : CountryConfig::Values()->Items()) {
        // A skipped country leaves no gap: if the second of four is skipped, the third gets index
        // 1. An index here is therefore not a position in CountryConfig's list.
        if (country->DisabledInPlayTestBuild() && BuildEnvironment::Instance()->PlayTestMode()) continue;
        contexts.push_back(std::make_shared<UiCountryContext>(country));
    }
}

void ButtonCountrySelector::ForceSelect(Ref<CountryConfig> country) {
    const auto found =
        std::ranges::find_if(contexts, [&](const auto& each) { return each->GetCountryConfig() == country; });
    // A country without a context, such as one skipped in play-test mode, gives -1, the same value
    // that stands for no selection in OnPopulate.
    SelectContext(found == contexts.end() ? -1 : int(found - contexts.begin()));
}

void CountryTabIndicator::Reflect(TypeBuilder<CountryTabIndicator>& type) {
    type.Base<UiTabIndicatorBase>();
}

void CountryTabIndicator::OnUiTabClicked(int index) {
    // The index counts the tabs' own contexts. Passing on the country lets the selector look up
    // its own index.
    const Ref<CountryConfig> country = tabSelector->GetSelectables().at(index)->GetCountryConfig();
    tabSelectorContainer->GetComponent<ICountrySelector>()->ForceSelect(country);
}

void CountryVisualizer::Reflect(TypeBuilder<CountryVisualizer>& type) {
    type.Base<Component>().Field("countryNameLocalize", &CountryVisualizer::countryNameLocalize).Required();
}

void CountryVisualizer::OnDisplay() {
    countryNameLocalize->SetTerm(Data()->GetCountryConfig()->CountryLocalizationKey());
}

void WorldMapPlayButton::Reflect(TypeBuilder<WorldMapPlayButton>& type) {
    type.Base<Component>().Field("prettyButton", &WorldMapPlayButton::prettyButton).Required();
}

void WorldMapPlayButton::OnCreate() {
    prettyButton->OnClick().Subscribe({this, &WorldMapPlayButton::OnClick});
}

void WorldMapPlayButton::OnDisplay() {
    prettyButton->ToggleLocked(Data()->IsLocked());
}

void WorldMapPlayButton::OnClick() {
    // A click while no country is shown does nothing.
    if (const auto country = Data()) country->DispatchPlayClicked();
}

}
