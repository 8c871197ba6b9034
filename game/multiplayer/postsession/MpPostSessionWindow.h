#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class Sprite;
class Texture;
class UiImage;
}

namespace Corvane::Project {

class IPlayerListGui;
struct IUiTimer;
class PlayPauseResumeTimeline;
class PrettyButton;

/// What a player may do once a multiplayer game is over. Made once by the post-session state.
class MpPostSessionContext final : public Object {
public:
    void DispatchPlayAgain() { PlayAgain.Dispatch(); }
    void DispatchStopPlaying() { StopPlaying.Dispatch(); }
    void DispatchShareClick() { ShareClick.Dispatch(); }
    void DispatchDecisionTimeUp() { DecisionTimeUp.Dispatch(); }

    bool InteractionEnabled() const { return interactionEnabled; }
    void SetInteractionEnabled(bool value);
    /// The remote configuration allows sharing.
    bool IsSharingEnabled() const;

    SafeEvent<> PlayAgain, StopPlaying, ShareClick, DecisionTimeUp;
    SafeEvent<bool> InteractionEnabledChanged;

private:
    bool interactionEnabled = false;
};

/// Every player's cake, and three choices that must be made in time: after a minute a header comes up with a timer, and
/// when that runs out the buttons lock and the context hears of it.
class MpPostSessionWindow final : public WindowLoadableWithContext<MpPostSessionContext>,
                                  public IOnWindowHide,
                                  public IOnWindowHidden {
public:
    static void Reflect(TypeBuilder<MpPostSessionWindow>& type);

    /// In seconds of game time: before the header comes up, and on its timer.
    static constexpr float COUNTDOWN_DELAY_TIME = 60;
    static constexpr int DECISION_TIME = 30;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnWindowHidden() override;
    void ToggleButtons(bool enabled);
    Steps CountdownDelay();
    void OnHeaderPaused();
    void OnDecisionTimeUp();

    Ref<PrettyButton> playAgainButton, mainMenuButton, shareButton;
    Ref<SceneObject> uiTimerHolder, playerListVisualizerHolder;
    Ref<PlayPauseResumeTimeline> hostDecisionHeaderTimeline;
    Ref<IUiTimer> uiTimer;
    Ref<IPlayerListGui> playerListGui;
    Routine countdownDelayRoutine;
    /// Between a show and the next hide: the buttons speak to the context.
    bool bound = false;
    Subscription paused;
    Subscription interactionEnabledChanged;
};

/// A player's cake, from the pictures taken in the reveal. A row keeps its picture when there is none.
class PlayerCakeVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<PlayerCakeVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> cakeSnapShot;
    Ref<Texture> currentlyDisplayedTexture;
    Ref<Sprite> cachedSprite;
};

}
