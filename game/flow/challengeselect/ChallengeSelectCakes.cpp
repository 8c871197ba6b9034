/*
 * Makes a hidden cake for each challenge of the selected country and moves between them with two
 * timelines. A choice from the scene context sets `targetCakeIndex` and starts a move if none is
 * running. Each move goes one neighbour further and, at its end, compares its position with the
 * target again, so the carousel follows the latest choice without breaking off a move.
 */
#include "game/flow/challengeselect/ChallengeSelectCakes.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

namespace {

// Asked anew at each call, so the country must stay selected while the carousel lives: indices
// count in this list, while the cakes were made from it once in `OnCreate`.
std::vector<Ref<MiniGameSequenceConfig>> Cakes() {
    return Svc::WorldMapController()->SelectedCountry()->GetMiniGameSequenceConfigs();
}

}

void ChallengeSelectCakes::Reflect(TypeBuilder<ChallengeSelectCakes>& type) {
    using Self = ChallengeSelectCakes;
    type.Base<Component>().Field("cakeTemplate", &Self::cakeTemplate).Required();
    type.Field("moveRightTimeline", &Self::moveRightTimeline).Required();
    type.Field("moveLeftTimeline", &Self::moveLeftTimeline).Required();
}

void ChallengeSelectCakes::OnCreate() {
    ServiceInjector::InjectInto(this);
    StopTimelines();
    selectedCakeIndex = sceneContext->SelectedCakeIndex += {this, &ChallengeSelectCakes::OnCakeSelected};
    PopulateCakes();
    SetInitialSelectedCake(sceneContext->InitialCakeIndex());
}

void ChallengeSelectCakes::OnDestroy() {
    // The routine and the listener go first, as both work on the cakes that are destroyed last.
    Routine::StopAndClear(moveCakesRoutine);
    selectedCakeIndex.Reset();
    ClearCakes();
}

void ChallengeSelectCakes::PopulateCakes() {
    for (const Ref<MiniGameSequenceConfig>& config : Cakes()) {
        // A second cake under the same key would replace the first in the map, and `ClearCakes`
        // could no longer destroy that one.
        if (challengeToCake.contains(config)) throw ArgumentError("The country lists {} twice", config->Name());
        const Ref<ChallengeSelectCake> cake = Instantiate(cakeTemplate, Owner());
        cake->Initialize(config);
        cake->Hide();
        challengeToCake[config] = cake;
    }
}

void ChallengeSelectCakes::ClearCakes() {
    for (const auto& [config, cake] : std::exchange(challengeToCake, {})) {
        if (cake) cake->DestroyInstance();
    }
}

void ChallengeSelectCakes::SetInitialSelectedCake(int index) {
    currentCake = GetCakeByIndex(index);
    currentCake->Show();
    currentCakeIndex = index;
}

Ref<IChallengeSelectCake> ChallengeSelectCakes::GetCakeByIndex(int index) const {
    if (index < 0 || index >= int(Cakes().size())) throw ArgumentError("The country has no cake {}", index);
    return challengeToCake.at(Cakes()[index]);
}

void ChallengeSelectCakes::OnCakeSelected(int cakeIndex) {
    targetCakeIndex = cakeIndex;
    if (!isMovingCakes) MoveCakesIfNeeded(cakeIndex);
}

void ChallengeSelectCakes::MoveCakesIfNeeded(int index) {
    if (index != currentCakeIndex) MoveCakes(currentCakeIndex < index ? CakeDirection::Right : CakeDirection::Left);
}

void ChallengeSelectCakes::MoveCakes(CakeDirection direction) {
    if (isMovingCakes) Log::Error("Already moving cakes, this should never happen!");
    Routine::StopAndStart(moveCakesRoutine, MoveCakesRoutine(direction), this);
}

// From cake 0 to 2, the first move goes to 1, and the check at its end finds 2 still ahead and
// starts another. If 0 is chosen during the first move, that still ends at 1 and the next one
// turns back.
Steps ChallengeSelectCakes::MoveCakesRoutine(CakeDirection direction) {
    isMovingCakes = true;
    const int delta = direction == CakeDirection::Left ? -1 : 1;
    const Ref<TimelinePlayer> timeline = direction == CakeDirection::Left ? moveRightTimeline : moveLeftTimeline;
    ShowCakes(delta);
    StopTimelines();
    BindCakes(timeline);
    RewindAndStop(timeline);
    timeline->Play();
    co_yield GetDurationYield(timeline);

    isMovingCakes = false;
    currentCakeIndex += delta;
    // Must come last and after the two lines above: it may replace the routine it runs in, and it
    // needs the cleared flag and the new index.
    MoveCakesIfNeeded(targetCakeIndex);
}

void ChallengeSelectCakes::ShowCakes(int indexDelta) {
    // Hidden before the new cake is shown, because they can be the same: on turning back from 1 to
    // 0, `oldCake` is still cake 0 from the last move.
    if (oldCake) oldCake->Hide();
    currentCake = GetCakeByIndex(currentCakeIndex + indexDelta);
    oldCake = GetCakeByIndex(currentCakeIndex);
    currentCake->Show();
    oldCake->Show();
}

void ChallengeSelectCakes::StopTimelines() {
    RewindAndStop(moveRightTimeline);
    RewindAndStop(moveLeftTimeline);
}

void ChallengeSelectCakes::BindCakes(const Ref<TimelinePlayer>& timeline) {
    Bind(timeline, CAKE_APPEAR_TRACK_NAME, currentCake->GetAnimator());
    Bind(timeline, CAKE_DISAPPEAR_TRACK_NAME, oldCake->GetAnimator());
}

}
