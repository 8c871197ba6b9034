/*
 * Shows the outcome of the judging: the winner's cake, the camera's framing, the ranking screen
 * and its rows. One MpResultsContext per visit connects them. The scene's components fetch it from
 * an app-wide slot when they are created and subscribe to its events, while the window sends the
 * leaderboard and continue events through it. The slot must therefore be filled before those
 * components are created. Names, places and points are shown with the help of the score manager
 * service, without which the ranking stays empty.
 */
#include "game/multiplayer/judging/results/MpResults.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/routines/RoutineYields.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/Svc.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/narrative/DialogueConfig.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "presentation/cameras/StandardCamera.h"

namespace Corvane::Project {
namespace {

AppStatic<Ref<MpResultsContext>> current;

}

Ref<MpResultsContext> CurrentResultsContext() {
    return *current;
}

void SetCurrentResultsContext(Ref<MpResultsContext> context) {
    *current = std::move(context);
}

void MpResultsCake::Reflect(TypeBuilder<MpResultsCake>& type) {
    type.Base<Component>().Field("cakePivot", &MpResultsCake::cakePivot).Required();
}

// The context is read this one time: if the slot is empty now, the component stays without a
// subscription and builds no cake.
void MpResultsCake::OnCreate() {
    context = CurrentResultsContext();
    if (context) instantiateCake = context->InstantiateCake += {this, &MpResultsCake::OnInstantiateCake};
}

// Unsubscribes first, so that no late event can build a cake on a component that is going away.
void MpResultsCake::OnDestroy() {
    instantiateCake.Reset();
    DestroyCake();
}

// A second event replaces the cake on the stand, and a null sequence just clears it.
void MpResultsCake::OnInstantiateCake(Ref<MiniGameSequence> sequence) {
    DestroyCake();
    if (sequence) cakeInstance = CakeBuilder::Build(sequence, cakePivot);
}

void MpResultsCake::DestroyCake() {
    if (!cakeInstance) return;
    // Parts go back to their former parents before the owner is destroyed, or they would be
    // destroyed along with it.
    cakeInstance->ReturnToOriginalParents();
    // The exchange empties the member before Destroy runs, so a repeated call returns at the check
    // above.
    Destroy(std::exchange(cakeInstance, nullptr)->Owner());
}

void MpResultSetupReplacer::Reflect(TypeBuilder<MpResultSetupReplacer>& type) {
    type.Base<RevealSetupReplacer>();
}

// The handler comes from the base class; this class adds the event that triggers it and, in
// GetRevealPrefab, the choice of prefab.
void MpResultSetupReplacer::OnCreate() {
    context = CurrentResultsContext();
    if (context)
        instantiateCameraSetup = context->InstantiateCameraSetup +=
            {this, &MpResultSetupReplacer::OnInstantiateCameraSetup};
}

void MpResultSetupReplacer::OnDestroy() {
    instantiateCameraSetup.Reset();
}

const AssetReferenceGameObject& MpResultSetupReplacer::GetRevealPrefab(const MiniGameSequence& sequence) const {
    return sequence.Config()->MpResultCameraOverridePrefab();
}

void MpResultsCamera::CameraSetup::Reflect(TypeBuilder<CameraSetup>& type) {
    type.Field("rotation", &CameraSetup::rotation).Field("fieldOfView", &CameraSetup::fieldOfView);
}

void MpResultsCamera::Reflect(TypeBuilder<MpResultsCamera>& type) {
    type.Base<Component>()
        .Field("cameraPivot", &MpResultsCamera::cameraPivot)
        .Required()
        .Field("standardCamera", &MpResultsCamera::standardCamera)
        .Required()
        .Field("cameraSetups", &MpResultsCamera::cameraSetups);
}

void MpResultsCamera::OnCreate() {
    context = CurrentResultsContext();
    if (context) displayLeaderboard = context->DisplayLeaderboard += {this, &MpResultsCamera::OnDisplayLeaderboard};
}

void MpResultsCamera::OnDestroy() {
    displayLeaderboard.Reset();
}

// Entry 0 is for one player, entry 1 for two, and so on; zero players also use entry 0. With three
// entries, five players give index 4, an error that names 3 instead of 5, and entry 2. The list
// must not be empty, since back() needs an element; OnDisplayLeaderboard checks that beforehand.
const MpResultsCamera::CameraSetup& MpResultsCamera::GetCameraSetup(int playerCount) const {
    const int index = std::max(0, playerCount - 1);
    if (index < int(cameraSetups.size())) return cameraSetups[index];
    Log::Error("MpResultsCamera: Found {} entries instead of {}", cameraSetups.size(), index + 1);
    return cameraSetups.back();
}

void MpResultsCamera::OnDisplayLeaderboard() {
    if (cameraSetups.empty()) return;
    const auto scores = Svc::MultiplayerScoreManager();
    // Without a score manager the count is 0, which selects the first setup.
    const CameraSetup& setup = GetCameraSetup(scores ? int(scores->OrderedPlayers().size()) : 0);
    cameraPivot->SetEuler(setup.rotation);
    standardCamera->SetFieldOfView(setup.fieldOfView);
}

void MpResultsWindow::Reflect(TypeBuilder<MpResultsWindow>& type) {
    type.Base<WindowLoadable>()
        .Field("topScoringPlayer", &MpResultsWindow::topScoringPlayer)
        .Required()
        .Field("playerListGuiContainer", &MpResultsWindow::playerListGuiContainer)
        .Required()
        .Field("tieBreakerDialogue", &MpResultsWindow::tieBreakerDialogue)
        .Field("continueButton", &MpResultsWindow::continueButton)
        .Required()
        .Field("showLeaderboardSeconds", &MpResultsWindow::showLeaderboardSeconds);
}

void MpResultsWindow::OnCreate() {
    playerListGui = playerListGuiContainer->GetComponent<IPlayerListGui>();
    continueButton->OnClick().Subscribe(Relay(&MpResultsContext::ContinueClicked));
}

void MpResultsWindow::OnWindowShow() {
    const auto scores = Svc::MultiplayerScoreManager();
    if (const auto root = topScoringPlayer->GetComponent<PlayerRootVisualizer>(); root && scores)
        root->Populate(Held<IPlayer>(scores->TopScoringPlayer()));
    // The list is emptied before it is filled, so showing the window again does not double the
    // rows.
    playerListGui->Clear();
    if (scores) {
        for (const auto& player : scores->OrderedPlayers()) playerListGui->Add(player);
    }
    // The leaderboard comes in with the screen; only the camera's framing of it waits.
    playerListGui->Display();
    // A wait left over from a former showing is replaced, so the camera event is not sent twice.
    Routine::StopAndStart(showRoutine, ShowLeaderboard(), this);
    if (Context()->HasMultipleTopScoringPlayers() && tieBreakerDialogue)
        Routine::StopAndStart(dialogueRoutine, tieBreakerDialogue->TriggerAndWaitForCompletionEnumerator(), this);
}

// Waits in real time, 1.5 seconds unless the window's data says otherwise, and then lets
// MpResultsCamera reframe. The context is tested after the wait, since it may have gone in the
// meantime.
Steps MpResultsWindow::ShowLeaderboard() {
    co_yield WaitForRealSeconds(showLeaderboardSeconds);
    if (Context()) Context()->DispatchDisplayLeaderboard();
}

void MpResultsWindow::OnWindowHide() {
    playerListGui->Clear();
    // Ends a pending wait, so that a window hidden early does not still move the camera.
    Routine::StopAndClear(showRoutine);
}

void LeaderboardPlayerVisualizer::Reflect(TypeBuilder<LeaderboardPlayerVisualizer>& type) {
    type.Base<Component>()
        .Field("nameText", &LeaderboardPlayerVisualizer::nameText)
        .Required()
        .Field("placementText", &LeaderboardPlayerVisualizer::placementText)
        .Required()
        .Field("scoreText", &LeaderboardPlayerVisualizer::scoreText)
        .Required();
}

void LeaderboardPlayerVisualizer::OnDisplay() {
    const auto scores = Svc::MultiplayerScoreManager();
    if (!Data() || !scores) return;
    nameText->SetLiteralText(ShownName(*Data()));
    placementText->SetLiteralText(std::to_string(scores->GetPlacementForPlayer(*Data())));
    scoreText->SetLiteralText(std::to_string(scores->GetScoreForPlayer(*Data())));
}

// Blanks the row and switches it off, so that a released row shows nothing of its former player.
void LeaderboardPlayerVisualizer::OnRelease() {
    for (const auto& text : {nameText, placementText, scoreText}) text->SetLiteralText("");
    Owner()->SetActive(false);
}

}
