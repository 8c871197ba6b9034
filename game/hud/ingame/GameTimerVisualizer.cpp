/*
 * Draws the time left as text and a shrinking bar, plays ticks, and brings up a warning near the
 * end. Display may be called each frame, but work is done only when the rounded second changes.
 * Initialize rearms the warning and the redraw, so it has to run again when the timer is reset.
 * The warning's words are moved off the work in hand and the countdown's digits before they
 * appear.
 */
#include "game/hud/ingame/GameTimerVisualizer.h"

#include "engine/animation/animator/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/hud/feedback/KeepClear.h"
#include "game/hud/ingame/CountDownGui.h"
#include "game/hud/ingame/InGameWindow.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

// The null check comes first, so callers may ask before they have a mini-game.
bool ShowsTimer(const Ref<MiniGameBase>& miniGame) {
    return miniGame && (IsNetworkConnected() || miniGame->Sequence()->UseTimerInSinglePlayer());
}

void GameTimerVisualizer::Reflect(TypeBuilder<GameTimerVisualizer>& type) {
    using Self = GameTimerVisualizer;
    type.Base<Component>()
        .Field("timerBar", &Self::timerBar)
        .Required()
        .Field("gameTimerText", &Self::gameTimerText)
        .Required();
    type.Field("remainingTimeTimeline", &Self::remainingTimeTimeline)
        .Required()
        .Field("animator", &Self::animator)
        .Required();
    type.Field("remainingTimeLocalize", &Self::remainingTimeLocalize).Required().Field("tickSound", &Self::tickSound);
    type.Field("warningTickSound", &Self::warningTickSound).Field("tickSoundPlayTime", &Self::tickSoundPlayTime);
}

// Both measures are taken before anything here changes them: DisplayTimeBar shrinks the bar, and
// PlaceWarning moves the words.
void GameTimerVisualizer::OnCreate() {
    timerTranslation = Localization::Translate(TIMER_KEY);
    timerBarWidth = timerBar->SizeDelta().x;
    warningHome = RectTransform::Of(remainingTimeTimeline->Owner())->AnchoredPosition();
}

void GameTimerVisualizer::OnInitialize() {
    hasShownRemainingTime = false;
    // No time left is shown as -1, so the next OnDisplay draws even if the second is the same as
    // before the reset.
    prevDisplayTime = -1;
    remainingTimeLocalize->SetParameter("0", fmt::format("{}", Data()->TimeWarningDisplayTime().Seconds()));
    remainingTimeLocalize->SetTerm(SECONDS_REMAINING_KEY);
    RewindAndStop(remainingTimeTimeline);
    animator->SetBool("Blinking", false);
}

void GameTimerVisualizer::OnDisplay() {
    if (!Data()) return;
    const int seconds = RoundToInt(Data()->CurrentDisplayTime());
    // Stores the new second and compares the old one in one step; repeated calls within a second
    // end here, so a tick sounds once.
    if (std::exchange(prevDisplayTime, seconds) == seconds) return;

    gameTimerText->SetText(Localization::ApplyParameters(
        timerTranslation, {{"0", std::to_string(seconds / 60 % 60)}, {"1", fmt::format("{:02}", seconds % 60)}}));
    DisplayTimeBar();
    // Runs before the sounds below, so the warning tick already plays in the second in which the
    // warning appears.
    DisplayRemainingTimeText(seconds);

    // With a limit of 20, ticks sound from 19 down to 1. The full time is silent too: a 15-second
    // timer first ticks at 14.
    if (seconds >= tickSoundPlayTime || seconds == 0 || seconds == RoundToInt(Data()->MaxDisplayTime())) return;
    tickSound.Play(Owner());
    if (hasShownRemainingTime) warningTickSound.Play(Owner());
}

void GameTimerVisualizer::DisplayTimeBar() {
    const float ratio = Clamp01(Data()->CurrentDisplayTime() / Data()->MaxDisplayTime());
    // Zero time out of a zero maximum has no ratio; the bar and the blinking then stay as they
    // are.
    if (std::isnan(ratio)) return;
    animator->SetBool("Blinking", ratio <= LOW_TIME_RATIO);
    timerBar->SetSizeDelta({ratio * timerBarWidth, 1});
}

void GameTimerVisualizer::DisplayRemainingTimeText(int seconds) {
    const double warning = Data()->TimeWarningDisplayTime().Seconds();
    // The warning plays once per Initialize, and not at all if its time is zero or less.
    if (hasShownRemainingTime || seconds >= 60 || warning <= 0) return;
    RewindAndStop(remainingTimeTimeline);
    if (seconds > warning) return;
    // Placed just before it plays, so that it avoids the work where it lies at that moment.
    PlaceWarning();
    remainingTimeTimeline->Play();
    hasShownRemainingTime = true;
}

/// The warning comes with the big digits of the countdown, and keeps clear of them and of the work in hand.
void GameTimerVisualizer::PlaceWarning() {
    const Ref<RectTransform> words = RectTransform::Of(remainingTimeTimeline->Owner());
    // Back home first, since the move is measured from there; otherwise the shift of an earlier
    // warning would count twice.
    words->SetAnchoredPosition(warningHome);
    const Ref<InGameWindow> window = GetComponentInParent<InGameWindow>(Inactive::Include);
    if (!window) return;
    std::vector<Rect> obstacles = WorkOnScreen();
    if (const Ref<CountDownGui> digits = window->GetComponentInChildren<CountDownGui>(Inactive::Include))
        obstacles.push_back(RectTransform::Of(digits->Owner())->ScreenRect());
    const Ref<RectTransform> screen = RectTransform::Of(window->Owner());
    const float scale = PixelsPerUnit(*screen);
    const float move = MoveClear(words->ScreenRect(), obstacles, WordsBand(*screen), WordsGap * scale);
    // MoveClear answers in pixels and the anchored position is in canvas units: at 2 pixels a
    // unit, a move of 60 shifts the words by 30.
    words->SetAnchoredPosition(warningHome + Vector2(0, move / scale));
}

}
