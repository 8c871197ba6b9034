#pragma once

#include "framework/core/time/Duration.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/minigames/core/lifecycle/GameTimer.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Localize;
class RectTransform;
class Text;
class TimelinePlayer;
}

namespace Corvane::Project {

class MiniGameBase;

/// Always when playing with others; alone, if the challenge says so. False without a mini-game.
bool ShowsTimer(const Ref<MiniGameBase>& miniGame);

class GameTimerContext final : public Object {
public:
    GameTimerContext(Duration timeWarningDisplayTime, Ref<GameTimer> gameTimer)
        : timeWarningDisplayTime(timeWarningDisplayTime), gameTimer(std::move(gameTimer)) {}

    Duration TimeWarningDisplayTime() const { return timeWarningDisplayTime; }
    /// In seconds.
    float CurrentDisplayTime() const { return gameTimer->CurrentTime; }
    float MaxDisplayTime() const { return gameTimer->MaxTime; }

private:
    Duration timeWarningDisplayTime;
    Ref<GameTimer> gameTimer;
};

/// The time left as a text and a bar, with ticks and a warning near the end. It changes once a second.
class GameTimerVisualizer final : public DataVisualizer<GameTimerContext> {
public:
    static void Reflect(TypeBuilder<GameTimerVisualizer>& type);

    /// It blinks from this share of the time down.
    static constexpr float LOW_TIME_RATIO = 0.35f;
    static constexpr const char* TIMER_KEY = "InGameWindow.Timer";
    static constexpr const char* SECONDS_REMAINING_KEY = "InGameWindow.SecondsRemaining";

private:
    void OnCreate() override;
    void OnInitialize() override;
    void OnDisplay() override;
    void DisplayTimeBar();
    void DisplayRemainingTimeText(int seconds);
    void PlaceWarning();

    Ref<RectTransform> timerBar;
    Ref<Text> gameTimerText;
    Ref<TimelinePlayer> remainingTimeTimeline;
    Ref<Animator> animator;
    Ref<Localize> remainingTimeLocalize;
    AudioPlayableOneShot tickSound, warningTickSound;
    /// It ticks while fewer seconds than this are shown.
    int tickSoundPlayTime = 20;

    bool hasShownRemainingTime = false;
    float timerBarWidth = 0;
    /// Where the warning's words are put, before they move off what they would hide.
    Vector2 warningHome;
    int prevDisplayTime = -1;
    std::string timerTranslation;
};

}
