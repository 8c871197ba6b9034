#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/multiplayer/judging/reveal/RevealSetupReplacer.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class Text;
}

namespace Corvane::Project {

class BuiltCake;
class DialogueConfig;
class IPlayerListGui;
class MiniGameSequence;
class PrettyButton;
class StandardCamera;

/// What the results state, the results screen and the results scene share for one visit.
class MpResultsContext final : public Object {
public:
    bool HasMultipleTopScoringPlayers() const { return hasMultipleTopScoringPlayers; }
    void SetHasMultipleTopScoringPlayers(bool value) { hasMultipleTopScoringPlayers = value; }

    void DispatchInstantiateCake(Ref<MiniGameSequence> sequence) { InstantiateCake.Dispatch(sequence); }
    void DispatchInstantiateCameraSetup(Ref<MiniGameSequence> sequence) { InstantiateCameraSetup.Dispatch(sequence); }
    void DispatchDisplayLeaderboard() { DisplayLeaderboard.Dispatch(); }
    void DispatchContinueClicked() { ContinueClicked.Dispatch(); }

    SafeEvent<Ref<MiniGameSequence>> InstantiateCake, InstantiateCameraSetup;
    SafeEvent<> DisplayLeaderboard, ContinueClicked;

private:
    bool hasMultipleTopScoringPlayers = false;
};

/// The context of the visit that is under way; empty outside the results.
Ref<MpResultsContext> CurrentResultsContext();
void SetCurrentResultsContext(Ref<MpResultsContext> context);

/// The winner's cake on its stand.
class MpResultsCake final : public Component {
public:
    static void Reflect(TypeBuilder<MpResultsCake>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnInstantiateCake(Ref<MiniGameSequence> sequence);
    void DestroyCake();

    Ref<SceneObject> cakePivot;
    Ref<BuiltCake> cakeInstance;
    Ref<MpResultsContext> context;
    Subscription instantiateCake;
};

/// Swaps the results scene's camera rig for the winning challenge's `mpResultCameraOverridePrefab`.
class MpResultSetupReplacer final : public RevealSetupReplacer {
public:
    static void Reflect(TypeBuilder<MpResultSetupReplacer>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    const AssetReferenceGameObject& GetRevealPrefab(const MiniGameSequence& sequence) const override;

    Ref<MpResultsContext> context;
    Subscription instantiateCameraSetup;
};

/// Frames the podium for the number of ranked players once the leaderboard comes up.
class MpResultsCamera final : public Component {
public:
    struct CameraSetup {
        Vector3 rotation;
        float fieldOfView = 40;
        static void Reflect(TypeBuilder<CameraSetup>& type);
    };
    static void Reflect(TypeBuilder<MpResultsCamera>& type);

    /// For `playerCount` ranked players; the last one, with an error, when there are fewer.
    const CameraSetup& GetCameraSetup(int playerCount) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDisplayLeaderboard();

    Ref<SceneObject> cameraPivot;
    Ref<StandardCamera> standardCamera;
    std::vector<CameraSetup> cameraSetups;
    Ref<MpResultsContext> context;
    Subscription displayLeaderboard;
};

/// The winner and the ranking of every player, with a word from the judge when the top was shared.
class MpResultsWindow final : public WindowLoadableWithContext<MpResultsContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpResultsWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    Steps ShowLeaderboard();

    Ref<SceneObject> topScoringPlayer, playerListGuiContainer;
    Ref<DialogueConfig> tieBreakerDialogue;
    Ref<PrettyButton> continueButton;
    float showLeaderboardSeconds = 1.5f;
    Ref<IPlayerListGui> playerListGui;
    Routine showRoutine, dialogueRoutine;
};

/// A leaderboard row: the player's name, place and points.
class LeaderboardPlayerVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<LeaderboardPlayerVisualizer>& type);

private:
    void OnDisplay() override;
    void OnRelease() override;

    Ref<Text> nameText, placementText, scoreText;
};

}
