/*
 * Declares the challenge screen's widgets, which all work on ChallengeContext. The selector
 * creates the contexts and decides which is current, and the visualizers show the one they are
 * given.
 */
#pragma once

#include "game/flow/screens/challenges/ChallengeContext.h"
#include "game/ui/lists/TextVisualizers.h"
#include "game/ui/selectors/ButtonContextSelector.h"

namespace Corvane::Project {

/// The cakes of the selected country.
class ButtonChallengeSelector final : public ButtonContextSelector<ChallengeContext> {
public:
    void ForceSelect(const Ref<MiniGameSequenceConfig>& config);
    // Hands the index to SelectContext without checking it against the number of cakes.
    void ForceSelect(int index) { SelectContext(index); }

private:
    void OnPopulate() override;
};

// Passes a clicked tab's index straight to the selector, so the tabs must be in the same order as
// its contexts.
class ChallengeTabIndicator final : public UiTabIndicator<ChallengeContext> {
    void OnUiTabClicked(int index) override { tabSelector->SelectContext(index); }
};

/// The cake's name.
class ChallengeVisualizer final : public BaseTermVisualizer<ChallengeContext> {
    std::string GetTerm() const override;
};

class ChallengeSelectPlayButton final : public DataVisualizer<ChallengeContext> {
public:
    static void Reflect(TypeBuilder<ChallengeSelectPlayButton>& type);

private:
    void OnCreate() override;
    // The lock is read only here, so a cake that is unlocked later needs another display to free
    // its button.
    void OnDisplay() override { prettyButton->ToggleLocked(Data()->IsLocked()); }

    Ref<PrettyButton> prettyButton;
};

/// Shows the cake's progress, and opens its goals.
class BakingGoalsButton final : public DataVisualizer<ChallengeContext> {
public:
    /// "Baking Goals {[0]}/{[1]}": those met, and all of them.
    static constexpr const char* PROGRESS_TERM = "BakingGoals.Count";

    static void Reflect(TypeBuilder<BakingGoalsButton>& type);

private:
    void OnCreate() override;
    // Reads the totals stored in the context and does not recount them.
    void OnDisplay() override;

    Ref<Localize> bakingGoalsProgressText;
    Ref<Text> hatsAvailableText;
    Ref<PrettyButton> prettyButton;
};

}
