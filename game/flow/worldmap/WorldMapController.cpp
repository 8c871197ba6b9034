/*
 * Keeps the selection that outlasts a single mini-game and works out what follows the cake just
 * played. While it exists, the controller can be found through the service locator.
 */
#include "game/flow/worldmap/WorldMapController.h"

#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Project {

void WorldMapController::OnCreate() {
    // Comes before registration, so whoever looks the controller up finds a country already
    // chosen.
    ResetToInitialCountry();
    ServiceLocator::RegisterInstance<WorldMapController>(this);
}

void WorldMapController::OnDestroy() {
    ServiceLocator::RemoveInstance<WorldMapController>(this);
}

WorldMapController::Selection
WorldMapController::GetNextCountryAndCakeIndex(const Ref<CountryConfig>& lastPlayedCountry,
                                               const Ref<MiniGameSequenceConfig>& lastPlayedSequence) {
    const auto& cakes = lastPlayedCountry->GetMiniGameSequenceConfigs();
    const auto played = std::ranges::find(cakes, lastPlayedSequence);
    // Of three cakes, index 1 leads to 2, and index 2 gives 3, which is past the end; an unknown
    // sequence starts at 0.
    const int next = played == cakes.end() ? 0 : int(played - cakes.begin()) + 1;
    if (next < int(cakes.size())) return {lastPlayedCountry, next};
    const std::vector<Ref<CountryConfig>> countries = CountryConfig::Values()->Items();
    // Wraps round: with five countries, order 4 gives 5 % 5 = 0.
    return {countries[(lastPlayedCountry->Order() + 1) % countries.size()], 0};
}

void WorldMapController::SetupNextSelectedCake(const Ref<MiniGameSequenceConfig>& lastPlayedSequenceConfig) {
    selection = GetNextCountryAndCakeIndex(selection.country, lastPlayedSequenceConfig);
}

}
