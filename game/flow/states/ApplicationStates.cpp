/*
 * Brings the application to its main menu, both at launch, by way of the intro, and after the
 * platform's profile has changed. Each state's EnterState calls the base class and then runs a
 * routine that yields until a service, scene or frame is ready. The initial state leads to the
 * intro unless a launch link takes over, and the intro leads to the menu once its cinematic ends.
 */
#include "game/flow/states/ApplicationStates.h"

#include "app/language/LanguageSwitchingService.h"
#include "app/links/DeepLinkService.h"
#include "app/scenes/SceneConfig.h"
#include "app/user/UserService.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/CanvasPainter.h"
#include "engine/ui/graphics/UiImage.h"
#include "game/boot/Initializer.h"
#include "game/boot/SplashScreen.h"
#include "game/flow/CleanUpUtilities.h"
#include "game/flow/FlowSteps.h"
#include "game/flow/mainmenu/MainMenuCinematics.h"
#include "game/multiplayer/session/MultiplayerSessionTracker.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualCameraService.h"

namespace Corvane::Project {

void InitialState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(LoadDependenciesAndFinishEnumerator());
}

Steps InitialState::LoadDependenciesAndFinishEnumerator() {
    // The waits run one after another, so the routine goes on when the last of the five instances
    // exists. The menu states then use these services without asking whether they are there.
    co_yield Svc::Window.WaitForInstance();
    co_yield Svc::VirtualCamera.WaitForInstance();
    co_yield Svc::Camera.WaitForInstance();
    co_yield Svc::LanguageSwitching.WaitForInstance();
    co_yield Svc::MultiplayerSessionTracker.WaitForInstance();
    // For an editor mini-game the routine ends here: no launch link is looked at and no transition
    // is made.
    if (Initializer::IsLoadingEditorMiniGame()) co_return;
    // When this returns true the launch link decides where to go, so the state must not add a
    // transition of its own.
    if (!Svc::DeepLink()->InitializeAndGotoLaunchLinkIfAny()) TransitionTo(GameStates::MainMenuIntro);
}

void MainMenuIntroState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(LoadLevelAndStartIntro());
}

Steps MainMenuIntroState::LoadLevelAndStartIntro() {
    co_yield LoadScene(SceneConfig::MainMenu());
    if (SplashScreen::ShouldShowSplashScreen()) {
        // The menus have no loading screen: behind the splash, the first frames of the kitchen and of the street, and
        // what they show only later, compile and prepare what they draw. It changes nothing, so the intro is the same.
        if (const Ref<Scene> menus = SceneConfig::MainMenu()->Scene().Scene()) {
            co_yield Graphics::DrawAheadOverFrames(menus->Roots());
            // And the kinds of picture that their interface shows, with the plain white of what shows none.
            std::vector<Ref<Texture>> pictures;
            for (const Ref<SceneObject>& root : menus->Roots()) {
                for (const Ref<UiImage>& image : root->GetComponentsInChildren<UiImage>(Inactive::Include))
                    if (image->GetSprite()) pictures.push_back(image->GetSprite()->texture);
            }
            CanvasPainter::DrawAhead(pictures);
        }
        const Ref<SplashScreen> splash = SplashScreen::Instance();
        splash->HideSplashScreen();
        while (splash && splash->IsShowingSplashScreen()) co_yield NextFrame;
        // Started on its own and not yielded, so the intro does not wait for the unloading. It
        // must come after the loop, when the splash no longer shows.
        Routine::Start(CleanUpUtilities::UnloadSplashScreenEnumerator());
    }
    const auto cinematics = ServiceLocator::GetInstance<IMainMenuCinematics>();
    // Attached before the cinematic starts, so that its completion cannot be missed.
    TransitionOn(cinematics->OnIntroCinematicCompleted, GameStates::MainMenu);
    cinematics->PlayIntroCinematic(false);
}

void ProcessUserChangeState::EnterState(GameStates previousState) {
    GameState::EnterState(previousState);
    Run(ProcessUserChangeEnumerator());
}

Steps ProcessUserChangeState::ProcessUserChangeEnumerator() {
    // The old game is cleaned up before the menu's scene loads. The loading screen then stays for
    // as long as there is no current user, without a time limit.
    co_yield CleanUpUtilities::CleanUpEnumerator(true);
    co_yield LoadScene(SceneConfig::MainMenu());
    while (!Svc::User()->CurrentUser()) co_yield NextFrame;
    co_yield HideLoading();
    GenericMessageConfig::VistaraProfileChangedUnexpectedly()->GetMessageContext()->WaitForResponse();
    TransitionTo(GameStates::MainMenu);
}

}
