/*
 * Declares the carousel and what a move works with: two cakes, two indices, two timelines and a
 * flag.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/core/services/ServiceInjector.h"
#include "game/flow/challengeselect/ChallengeSelectCake.h"
#include "game/flow/challengeselect/ChallengeSelectSceneContext.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

/// The carousel of the selected country's cakes. It travels to the chosen cake one neighbour at a time.
class ChallengeSelectCakes final : public Component, public Injectable {
public:
    /// Where the next cake comes from.
    enum class CakeDirection { None, Right, Left };

    static constexpr std::string_view CAKE_APPEAR_TRACK_NAME = "CakeAppear";
    // Looked up by exactly this spelling, so it must match the track in both timelines.
    static constexpr std::string_view CAKE_DISAPPEAR_TRACK_NAME = "CakeDissappear";

    static void Reflect(TypeBuilder<ChallengeSelectCakes>& type);

    /// Changes when a move ends.
    int CurrentCakeIndex() const { return currentCakeIndex; }
    bool IsMovingCakes() const { return isMovingCakes; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnCakeSelected(int cakeIndex);
    void MoveCakesIfNeeded(int index);
    void MoveCakes(CakeDirection direction);
    Steps MoveCakesRoutine(CakeDirection direction);
    void ShowCakes(int indexDelta);
    void StopTimelines();
    void BindCakes(const Ref<TimelinePlayer>& timeline);
    void PopulateCakes();
    void ClearCakes();
    void SetInitialSelectedCake(int index);
    Ref<IChallengeSelectCake> GetCakeByIndex(int index) const;

    Ref<ChallengeSelectCake> cakeTemplate;
    // Named after the way the cakes travel, opposite to `CakeDirection`: a cake that comes from
    // the right plays `moveLeftTimeline`.
    Ref<TimelinePlayer> moveRightTimeline, moveLeftTimeline;
    Injected<ChallengeSelectSceneContext> sceneContext{this};
    std::unordered_map<Ref<MiniGameSequenceConfig>, Ref<IChallengeSelectCake>> challengeToCake;
    // During a move `currentCake` is already the arriving one and `oldCake` the leaving one.
    // `oldCake` is null before the first move, and is hidden only when the next move begins.
    Ref<IChallengeSelectCake> oldCake, currentCake;
    // While a move runs, `currentCakeIndex` is still that of the leaving cake. `targetCakeIndex`
    // holds the latest choice, which may be several cakes away.
    int currentCakeIndex = 0, targetCakeIndex = 0;
    bool isMovingCakes = false;
    Routine moveCakesRoutine;
    Subscription selectedCakeIndex;
};

}
