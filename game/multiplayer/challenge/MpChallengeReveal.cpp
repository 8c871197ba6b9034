/*
 * Plays the reveal of the drawn challenge and fills its cakes and window from a shared
 * `MpChallengeRevealContext`. The context's start event sets off the timeline and, beside it, a
 * delay after which the UI is told to show. When the timeline ends, the sequence's intro dialogue
 * plays if there is one, and only then is the reveal reported as finished.
 */
#include "game/multiplayer/challenge/MpChallengeReveal.h"

#include "engine/animation/timeline/TimelinePlayer.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

void MpChallengeRevealVisuals::Reflect(TypeBuilder<MpChallengeRevealVisuals>& type) {
    type.Base<Component>().Field("revealTimeline", &MpChallengeRevealVisuals::revealTimeline).Required();
    type.Field("showUiAfterSeconds", &MpChallengeRevealVisuals::showUiAfterSeconds);
}

void MpChallengeRevealVisuals::OnCreate() {
    context = ServiceLocator::GetInstance<MpChallengeRevealContext>();
    // Without a context nothing is subscribed, and the reveal does not start from here.
    if (context)
        startRevealAnimation = context->StartRevealAnimation +=
            {this, &MpChallengeRevealVisuals::OnStartRevealAnimation};
}

void MpChallengeRevealVisuals::OnDestroy() {
    Routine::StopAndClear(playTimelineRoutine);
    Routine::StopAndClear(showUiRoutine);
    startRevealAnimation.Reset();
}

void MpChallengeRevealVisuals::OnStartRevealAnimation() {
    // `Finish` runs as a routine of its own, since the callback cannot wait for a dialogue.
    PlayWithCallback(revealTimeline, playTimelineRoutine, {this, [this] { Routine::Start(Finish(), this); }});
    // The delay counts from the start of the timeline, not from its end, and a repeated start
    // event begins it anew.
    Routine::StopAndStart(showUiRoutine, ShowUiAfterDelay(), this);
}

Steps MpChallengeRevealVisuals::ShowUiAfterDelay() {
    co_yield WaitForSeconds(showUiAfterSeconds);
    if (context) context->DispatchShowUi();
}

Steps MpChallengeRevealVisuals::Finish() {
    const Ref<MiniGameSequenceConfig> drawn = context ? context->SelectedMinigameSequenceConfig() : nullptr;
    if (const Ref<DialogueConfig> intro = drawn ? drawn->TryGetIntro() : nullptr)
        co_yield intro->TriggerAndWaitForCompletionEnumerator();
    // Reached with or without an intro, so a sequence that has none still reports the end.
    if (context) context->DispatchFinishShowingUi();
}

void MpChallengeRevealCake::Reflect(TypeBuilder<MpChallengeRevealCake>& type) {
    type.Base<Component>().Field("cakePivot", &MpChallengeRevealCake::cakePivot).Required();
    type.Field("index", &MpChallengeRevealCake::index);
}

void MpChallengeRevealCake::OnCreate() {
    const auto context = ServiceLocator::GetInstance<MpChallengeRevealContext>();
    // With three configs, indexes 0 to 2 get a cake and a pivot with index 3 stays empty. The cast
    // keeps the comparison between signed numbers.
    if (!context || index < 0 || index >= int(context->Configs().size())) return;
    const Ref<MiniGameSequenceConfig>& config = context->Configs()[index];
    if (!config->HasCakeConfig() || !config->CakePrefab()) return;
    ResetLocal(Instantiate(config->CakePrefab().Get(), cakePivot));
}

void MpChallengeRevealWindow::Reflect(TypeBuilder<MpChallengeRevealWindow>& type) {
    type.Base<WindowLoadable>().Field("titleText", &MpChallengeRevealWindow::titleText).Required();
    type.Field("descriptionLocalize", &MpChallengeRevealWindow::descriptionLocalize).Required();
}

void MpChallengeRevealWindow::OnWindowShow() {
    const Ref<MiniGameSequenceConfig> drawn = Context()->SelectedMinigameSequenceConfig();
    titleText->SetLiteralText(drawn ? drawn->DisplayName() : "");
    // With no country the parameter stays as it was, and the footer's term is set all the same.
    if (const Ref<CountryConfig>& country = Context()->GetCountryConfig())
        descriptionLocalize->SetParameter("0", country->CountryName());
    descriptionLocalize->SetTerm(FOOTER_KEY);
}

}
