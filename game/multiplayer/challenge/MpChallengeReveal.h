#pragma once

#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class Localize;
class TimelinePlayer;
}

namespace Corvane::Project {

class CountryConfig;
class MiniGameSequenceConfig;
class StyledText;

/// The challenge that the host drew, among the other cakes of its country, and the cues of its reveal. A service while
/// the challenge reveal runs.
class MpChallengeRevealContext final : public Object {
public:
    MpChallengeRevealContext(std::vector<Ref<MiniGameSequenceConfig>> configs, Ref<CountryConfig> country)
        : configs(std::move(configs)), country(std::move(country)) {}

    /// The drawn one first.
    const std::vector<Ref<MiniGameSequenceConfig>>& Configs() const { return configs; }
    const Ref<CountryConfig>& GetCountryConfig() const { return country; }
    Ref<MiniGameSequenceConfig> SelectedMinigameSequenceConfig() const {
        return configs.empty() ? nullptr : configs[0];
    }

    void DispatchStartRevealAnimation() { StartRevealAnimation.Dispatch(); }
    void DispatchShowUi() { ShowUi.Dispatch(); }
    void DispatchFinishShowingUi() { FinishShowingUi.Dispatch(); }

    SafeEvent<> StartRevealAnimation, ShowUi, FinishShowingUi;

private:
    std::vector<Ref<MiniGameSequenceConfig>> configs;
    Ref<CountryConfig> country;
};

/// Plays the reveal's timeline, cues the screen a moment in, and at the end plays the drawn challenge's intro.
class MpChallengeRevealVisuals final : public Component {
public:
    static void Reflect(TypeBuilder<MpChallengeRevealVisuals>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStartRevealAnimation();
    Steps ShowUiAfterDelay();
    Steps Finish();

    Ref<TimelinePlayer> revealTimeline;
    float showUiAfterSeconds = 1;
    Ref<MpChallengeRevealContext> context;
    Routine playTimelineRoutine, showUiRoutine;
    Subscription startRevealAnimation;
};

/// A cake stand that shows the cake of one of the country's challenges; the one of index 0 is the drawn one.
class MpChallengeRevealCake final : public Component {
public:
    static void Reflect(TypeBuilder<MpChallengeRevealCake>& type);

private:
    void OnCreate() override;

    Ref<SceneObject> cakePivot;
    int index = 0;
};

/// Names the drawn challenge and its country.
class MpChallengeRevealWindow final : public WindowLoadableWithContext<MpChallengeRevealContext> {
public:
    static void Reflect(TypeBuilder<MpChallengeRevealWindow>& type);
    static constexpr const char* FOOTER_KEY = "MpChallengeRevealWindow.Footer";

private:
    void OnWindowShow() override;

    Ref<StyledText> titleText;
    Ref<Localize> descriptionLocalize;
};

}
