/*
 * Takes the game back to a clean state between sessions, behind the loading window. One coroutine
 * runs the whole sequence: windows and story first, then the session and the network, then the
 * scenes, and the time scale last. Its flag decides whether an unfinished multiplayer session is
 * ended and its data dropped, or left in place.
 */
#include "game/flow/CleanUpUtilities.h"

#include "app/scenes/DefaultScenes.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "framework/core/time/TimeScaleController.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/PreGameController.h"
#include "game/multiplayer/distractions/DistractionProtocol.h"
#include "game/multiplayer/judging/voting/Votes.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/narrative/NarrativeService.h"
#include "net/INetworkSystem.h"
#include "presentation/snapshots/CakeSnapshotCache.h"

namespace Corvane::Project::CleanUpUtilities {
namespace {

/// In real seconds: how long the connection may take to come back after leaving a room.
constexpr float ReconnectTimeLimit = 10;

}

Steps CleanUpEnumerator(bool endUnfinishedSession) {
    co_yield ShowLoading();
    Svc::Narrative()->Abort();
    // The loading window was opened one step earlier and has to stay, as it covers the unloading
    // that follows.
    CloseAllOpenWindowsExceptLoading();
    EndSession(endUnfinishedSession);
    co_yield CleanupNetworkEnumerator();
    co_yield UnloadSplashScreenEnumerator();
    // Left out when the session is to be kept, so the player properties and the mini-game
    // sequences remain available.
    if (endUnfinishedSession) {
        if (const Ref<INetworkSystem> network = Svc::NetworkSystem()) network->ClearPlayerProperties();
        MiniGameSequenceRepository::Clear();
    }
    co_yield UnloadScene(SceneConfig::MpAvatarCreation());
    co_yield UnloadScene(SceneConfig::MpResults());
    co_yield UnloadScene(SceneConfig::MpReveal());
    if (const Ref<IMultiplayerDistractionManager> distractions = Svc::MultiplayerDistractionManager())
        distractions->ConsumeDistraction();
    if (const Ref<IMultiplayerVoteTracker> votes = Svc::MultiplayerVoteTracker()) votes->Clear();
    CleanCakeSnapshot();
    // Without a selected country the unloading of a country set is skipped.
    if (Svc::WorldMapController()->SelectedCountry()) co_yield UnloadCountrySet();

    // The running mini-game is stopped while its instance can still be reached, before the session
    // around it is unloaded.
    if (const auto miniGame = Svc::GameController()->CurrentMiniGameInstance()) miniGame->StopMiniGame();
    co_yield Svc::GameController()->UnloadAndStopCurrentSession();
    co_yield UnloadScene(SceneConfig::SpReveal());
    co_yield UnloadScene(SceneConfig::SpChallengeSelect());
    co_yield UnloadScene(SceneConfig::RevealSet());
    co_yield Svc::PreGameController()->UnloadPreGameScene();
    TimeControl::Reset();
}

void CloseAllOpenWindowsExceptLoading() {
    for (const Ref<Window>& window : Svc::Window()->OpenWindows()) {
        if (window->ID() != WindowID::Loading()) Svc::Window()->Close(window, true);
    }
}

void EndSession(bool endUnfinishedSession) {
    const Ref<IMultiplayerSessionTracker> tracker = Svc::MultiplayerSessionTracker();
    // Both conditions are needed: a caller that passes false leaves even an unfinished session
    // open.
    if (endUnfinishedSession && tracker->HasUnfinishedSession()) tracker->EndSession();
}

Steps CleanupNetworkEnumerator() {
    const Ref<INetworkSystem> network = Svc::NetworkSystem();
    if (!network) co_return;
    if (network->CurrentLobby()) {
        // Noted before leaving, because the connection can drop while the room is left. If there
        // was none before, the wait below is skipped.
        const bool wasConnected = network->IsConnected();
        co_yield Ignoring(network->LeaveLobbyAsync(), "the room is forgotten here either way");
        // Counts from the end of the leaving step, in unscaled time, so a paused game cannot
        // stretch the wait. Leaving at 100 seconds means waiting until 110 at most, after which
        // the clean-up goes on regardless.
        const float deadline = Time::UnscaledNow() + ReconnectTimeLimit;
        while (wasConnected && !network->IsConnected() && Time::UnscaledNow() < deadline) co_yield NextFrame;
    }
    if (network->IsConnected())
        co_yield Ignoring(network->DisconnectAsync(), "the clean-up ends the connection either way");
    if (const auto player = network->LocalPlayer()) player->ClearSequence();
}

Steps UnloadSplashScreenEnumerator() {
    const Ref<Scene> splash = Scenes::Find(DefaultScenes::SplashScreenScene().ScenePath());
    // The scene may be absent or not loaded, and in both cases there is nothing to unload.
    if (splash && splash->IsLoaded()) co_yield Scenes::Unload(splash);
}

void CleanCakeSnapshot() {
    // The snapshot is destroyed while the cache still refers to it; the reference is then cleared
    // so that later readers do not get a destroyed object.
    Destroy(CakeSnapshotCache::ShareCakeResultSnapshot());
    CakeSnapshotCache::SetShareCakeResultSnapshot(nullptr);
    CakeSnapshotCache::Clear();
}

}
