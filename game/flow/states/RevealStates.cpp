/*
 * Shows the finished cake and then the post-session, with its rewards, sharing and ways onward.
 * The reveal state builds the scene behind the loading screen and moves on when the reveal context
 * reports the end. The post-session takes a picture of the cake, grants the completion reward if
 * it is new, and opens its window directly or after the reward's. Both states rely on the current
 * session, which is stopped only when the post-session is left.
 */
#include "game/flow/states/RevealStates.h"

#include "app/device/DynamicDPI.h"
#include "app/reports/AnalyticsEvents.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/tasks/Jobs.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/worldmap/WorldMapController.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/storage/SequenceGenerationResults.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "game/ui/messages/SharedFileMessage.h"
#include "presentation/snapshots/ISnapshotService.h"
#include "presentation/snapshots/SharingUtils.h"
#include "presentation/snapshots/SnapshotSettings.h"

namespace Corvane::Project {
namespace {

// Needs a running session, so OnShareCallback checks for a sequence before it calls this.
Ref<MiniGameSequenceConfig> CurrentChallenge() {
    return Svc::GameController()->CurrentMiniGameSequence()->Config();
}

/// The prizes that the reward popup and the post-session show, as widgets show models, whole and faded, so that their
/// first frames need not upload or prepare them.
void DrawRewardsAhead(const Ref<MiniGameSequenceConfig>& challenge) {
    if (!challenge || !challenge->HasCakeConfig()) return;
    const Ref<CakeConfig> cake = challenge->GetCakeConfig();
    std::vector<Ref<SceneObject>> visuals;
    for (const Ref<ISinglePlayerReward>& reward : {cake->CompletionReward(), cake->ShareReward()}) {
        if (reward && reward->VisualObject()) visuals.push_back(reward->VisualObject());
    }
    Graphics::DrawAheadAsWidgets(visuals);
}

}

void SpRevealState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    TransitionOn(Svc::Reveal()->Context()->RevealEnded, GameStates::SpPostSession);
    Run(LoadRevealSceneEnumerator());
}

// The reveal's scene is loaded before the first dispatch, so that what answers the dispatches
// exists. The camera setup comes a frame before the preview and the cake, and the reveal starts
// once the set is loaded too.
Steps SpRevealState::LoadRevealSceneEnumerator() {
    const auto context = Svc::Reveal()->Context();
    co_yield LoadScene(SceneConfig::SpReveal());
    const Ref<MiniGameSequence> sequence = Svc::GameController()->CurrentMiniGameSequence();
    context->DispatchInstantiateCameraSetup(sequence);
    co_yield NextFrame;
    context->DispatchInstantiateResultPreview(sequence->Config());
    context->DispatchInstantiateCake(sequence);
    co_yield LoadScene(SceneConfig::RevealSet());
    // Done while the loading screen still covers the picture, and before the reveal starts.
    DrawRewardsAhead(sequence->Config());
    context->DispatchRevealStarted();
    co_yield HideLoading();
}

void SpPostSessionState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    // The state object serves more than one visit, so the flags of the last one are cleared.
    // Otherwise a share after a replay would count as already reported.
    sharedCakeResult = isShowingReward = false;
    Listen(spPostSessionContext->MenuClicked, {this, &SpPostSessionState::OnMenuClicked});
    Listen(spPostSessionContext->NextClicked, {this, &SpPostSessionState::OnNextClicked});
    Listen(spPostSessionContext->ReplayClicked, {this, &SpPostSessionState::OnReplayClicked});
    Listen(spPostSessionContext->ShareClicked, {this, &SpPostSessionState::OnShareClicked});
    Run(CreateShareImageEnumerator());

    const Ref<MiniGameSequenceConfig> challenge = CurrentChallenge();
    // A throw-away challenge of a test start has no cake, and so no reward; nor has a developers' cake.
    const Ref<ISinglePlayerReward> reward =
        challenge->HasCakeConfig() ? challenge->GetCakeConfig()->CompletionReward() : nullptr;
    if (!reward && challenge->HasCakeConfig() && !challenge->DevelopmentOnly())
        Log::Error("CompletionReward for MiniGameSequenceConfig '{}' is null!", challenge->DisplayName());
    // True means that the reward has been granted and its window opened; OnRewardSequenceEnded
    // then opens the post-session. With no reward, or one earned before, the window opens here at
    // once.
    if (GrantReward(reward, RewardObtainMethod::CakeCompletion)) return;
    const FrameSection section("post-session window");
    Svc::Window()->Open(WindowID::SpPostSession(), spPostSessionContext);
}

void SpPostSessionState::ExitState(GameStates nextState) {
    // Dropped so that the next visit cannot share this cake while its own picture is still being
    // taken.
    shareImage = nullptr;
    GameState::ExitState(nextState);
}

Steps SpPostSessionState::CreateShareImageEnumerator() {
    // Sharing stays unavailable until the picture is there, and for the whole visit if taking it
    // fails.
    spPostSessionContext->SetIsShareAvailable(false);
    // There may be no scaler, and then the picture is taken at whatever scaling is in force.
    // Otherwise the scaling is fixed before the snapshot and restored after it.
    const Ref<DynamicDPI> scaler = DynamicDPI::Instance();
    if (scaler) scaler->TemporarilyFixScalingForSnapshots();
    const Ref<SceneObject> cake =
        Svc::GameController()->CurrentMiniGameSequence()->GenerationResults()->ReparentableTransform();
    auto picture = Svc::Snapshot()->SnapshotGameObjectAsync(cake, SnapshotConfiguration::SpShareCakeResultSnapshot());
    // Through the promise, so that it also happens when the state is left first.
    if (scaler) picture = picture.Finally({scaler, &DynamicDPI::RestoreScalingAfterSnapshots});
    co_yield picture;
    const FrameSection section("share picture kept");
    if (picture.IsSuccess()) {
        shareImage = picture.Result();
        spPostSessionContext->SetIsShareAvailable(true);
    } else {
        Log::Error("Unable to take share cake result snapshot.");
        Log::Error(MessageOf(picture.Exception()));
    }
}

// Returns false, having changed nothing, when there is no reward or it was earned before.
// Completion and sharing both come through here.
bool SpPostSessionState::GrantReward(const Ref<ISinglePlayerReward>& reward, RewardObtainMethod method) {
    if (!reward || Svc::GameController()->HasEarnedSinglePlayerReward(reward)) return false;
    // Recorded before any window opens, so the reward counts even if the state is already being
    // left, as when a share is answered late. In that case no window is opened.
    Svc::GameController()->AddSinglePlayerReward(reward);
    if (IsLeaving()) return true;
    const FrameSection section("reward window");
    const auto context = std::make_shared<RewardSequenceWindowContext>(reward, method);
    isShowingReward = true;
    Listen(context->SequenceEndedEvent, {this, &SpPostSessionState::OnRewardSequenceEnded});
    Svc::Window()->Open(WindowID::RewardSequence(), context);
    return true;
}

void SpPostSessionState::OnRewardSequenceEnded() {
    Svc::Window()->Close(WindowID::RewardSequence());
    Svc::Window()->Open(WindowID::SpPostSession(), spPostSessionContext);
    isShowingReward = false;
}

void SpPostSessionState::OnMenuClicked() {
    if (!IsBusy()) Leave(UnloadAndTransition(GameStates::MainMenu));
}

void SpPostSessionState::OnReplayClicked() {
    if (!IsBusy()) Leave(UnloadAndTransition(GameStates::SpPreSession));
}

void SpPostSessionState::OnNextClicked() {
    if (IsBusy()) return;
    // Set before leaving, because SpLocationRevealState takes the country and the cake's index
    // from the world map controller.
    Svc::WorldMapController()->SetupNextSelectedCake(Svc::GameController()->LastPlayedSequenceConfig);
    Leave(UnloadAndTransition(GameStates::SpLocationReveal));
}

// The window goes first, then the loading screen covers the unloading of both reveal scenes and
// the end of the session. Nothing here hides that screen: the next state, or one after it, does.
Steps SpPostSessionState::UnloadAndTransition(GameStates next) {
    co_yield HideWindow(WindowID::SpPostSession());
    co_yield ShowLoading();
    co_yield UnloadScene(SceneConfig::SpReveal());
    co_yield UnloadScene(SceneConfig::RevealSet());
    co_yield Svc::GameController()->UnloadAndStopCurrentSession();
    // The main menu expects its scene to be loaded already. The other targets load what they need
    // themselves.
    if (next == GameStates::MainMenu) {
        co_yield LoadScene(SceneConfig::MainMenu());
    } else {
        co_yield NextFrame;
    }
    // Must follow the stop above, which would otherwise end the new session too. SpPreSessionState
    // needs the restarted sequence on entry.
    if (next == GameStates::SpPreSession) Svc::GameController()->RestartSession(true);
    TransitionTo(next);
}

void SpPostSessionState::OnShareClicked() {
    // There is no picture until the snapshot has succeeded. Sharing is then switched off until the
    // attempt has ended, so a second click cannot start another.
    if (IsBusy() || !shareImage) return;
    spPostSessionContext->SetIsShareAvailable(false);
    Run(ShareEnumerator(SharingUtils::CropShareCakeResultSnapshot(*shareImage)));
}

// Takes the cropped picture by value and moves it into the worker's task, which therefore does not
// depend on shareImage; ExitState may clear that while the encoding runs.
Steps SpPostSessionState::ShareEnumerator(Image picture) {
    // Encoding a million and a half pixels takes longer than a frame.
    const Task<std::vector<uint8_t>> file = RunOnWorker([picture = std::move(picture)] { return picture.EncodePng(); });
    co_yield file;
    // No callback will come when the encoding fails, so sharing is made available again here.
    if (!file.IsSuccess()) co_return spPostSessionContext->SetIsShareAvailable(true);
    Share({.fileName = "Image.png", .fileContents = file.Result()},
          WhileCurrent<ShareResult, const std::string&>({this, &SpPostSessionState::OnShareCallback}));
}

void SpPostSessionState::OnShareCallback(ShareResult result, const std::string& target) {
    // Comes before the checks, so that a cancelled or failed share can be tried again.
    spPostSessionContext->SetIsShareAvailable(true);
    // On the way out, the session may have been stopped already.
    if (result != ShareResult::Shared || !Svc::GameController()->CurrentMiniGameSequence()) return;
    TellWhereTheShareWent();
    // Sharing again brings no second reward, as GrantReward refuses one already earned.
    if (CurrentChallenge()->HasCakeConfig())
        GrantReward(CurrentChallenge()->GetCakeConfig()->ShareReward(), RewardObtainMethod::CakeSharing);
    // The exchange sets the flag and returns its old value: the first successful share finds false
    // and sends the event, the second finds true and sends nothing. One visit thus reports one
    // share at most.
    if (!std::exchange(sharedCakeResult, true)) AnalyticsEvents::Mission::ResultShared::Send(target);
}

}
