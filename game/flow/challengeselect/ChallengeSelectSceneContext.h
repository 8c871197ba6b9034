#pragma once

#include "engine/core/Ref.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

/// All that the states and the challenge-select scene say to each other. It is a service, and outlives the scene.
class ChallengeSelectSceneContext final : public Object {
public:
    /// The cake that the carousel shows first.
    int InitialCakeIndex() const { return initialCakeIndex; }
    void SetInitialCakeIndex(int index) { initialCakeIndex = index; }

    void DispatchIntroStarted() { IntroStarted.Dispatch(); }
    void DispatchIntroCompleted() { IntroCompleted.Dispatch(); }
    void DispatchIntroSkipped() { IntroSkipped.Dispatch(); }
    void DispatchSelectedCakeIndex(int index) { SelectedCakeIndex.Dispatch(index); }
    void DispatchOutroStarted() { OutroStarted.Dispatch(); }
    void DispatchOutroCompleted() { OutroCompleted.Dispatch(); }

    /// A skipped intro never completes.
    SafeEvent<> IntroStarted, IntroCompleted, IntroSkipped, OutroStarted, OutroCompleted;
    SafeEvent<int> SelectedCakeIndex;

private:
    int initialCakeIndex = 0;
};

}
