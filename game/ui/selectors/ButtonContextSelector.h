/*
 * Drives a context selector from two buttons and a swipe field. Clicks and sideways swipes end in
 * the base's SelectNextContext or SelectPreviousContext, and so in SelectContext. That calls
 * OnSelectedIndexChanged before it fires its events, so the buttons are up to date when listeners
 * run.
 */
#pragma once

#include "engine/core/Log.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SwipeField.h"
#include "game/ui/selectors/UiContextSelector.h"

namespace Corvane::Project {

/// A selector that is moved by two buttons and by sideways swipes. Without wrap-around, a button hides at its end.
template <class TContext> class ButtonContextSelector : public UiContextSelector<TContext> {
    using Self = ButtonContextSelector;

public:
    static void Reflect(TypeBuilder<Self>& type) {
        type.template Base<UiContextSelector<TContext>>().Field("previousButton", &Self::previousButton).Required();
        type.Field("nextButton", &Self::nextButton).Required().Field("swipeFieldObject", &Self::swipeField).Required();
    }

protected:
    // A subclass that overrides this must call it, or neither buttons nor swipes are connected.
    void OnCreate() override {
        nextButton->OnClick().Subscribe({this, &Self::SelectNextContext});
        previousButton->OnClick().Subscribe({this, &Self::SelectPreviousContext});
        swipeField->Swipe().Subscribe({this, &Self::OnSwipe});
    }

    void OnSelectedIndexChanged(int index) override {
        if (this->shouldWrapAround) return;
        // With 3 contexts, index 0 hides the previous button and index 2 the next one, as 2 < 2
        // fails. A single context hides both.
        previousButton->Owner()->SetActive(index > 0);
        nextButton->Owner()->SetActive(index < this->GetSelectableCount() - 1);
    }

    Ref<PrettyButton> previousButton;
    Ref<PrettyButton> nextButton;
    Ref<ISwipeField> swipeField;

private:
    void OnSwipe(SwipeDirection direction) {
        switch (direction) {
        case SwipeDirection::Left: return this->SelectNextContext();
        case SwipeDirection::Right: return this->SelectPreviousContext();
        case SwipeDirection::Up:
        case SwipeDirection::Down: return;
        }
        // Reached only by a value outside the enum's four cases, since each of those returns.
        Log::Error("No implementation found for SwipeDirection {}!", int(direction));
    }
};

}
