/*
 * Shows the download's progress and its failure during the boot. The component publishes itself in
 * splashScreen when it is created, which the boot waits for, and then copies the progress from
 * Initializer to the loading bar on each update. Fades change only the canvas group's alpha, and a
 * fade-out ends by hiding everything.
 */
#include "game/boot/SplashScreen.h"

#include "app/scenes/DefaultScenes.h"
#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "game/boot/Initializer.h"
#include "game/ui/widgets/PrettyLoadingBar.h"

namespace Corvane::Project {
namespace {

constexpr float FadeInSeconds = 0.5f;
constexpr float FadeOutSeconds = 0.8f;

AppStatic<Ref<SplashScreen>> splashScreen;

}

void SplashScreen::Reflect(TypeBuilder<SplashScreen>& type) {
    type.Base<Component>()
        .Field("splashscreenCamera", &SplashScreen::splashscreenCamera)
        .Required()
        .Field("splashCanvasGroup", &SplashScreen::splashCanvasGroup)
        .Required()
        .Field("loadingBar", &SplashScreen::loadingBar)
        .Required()
        .Field("downloadErrorIndicator", &SplashScreen::downloadErrorIndicator)
        .Required();
}

bool SplashScreen::ShouldShowSplashScreen() {
    return DefaultScenes::SplashScreenScene().IsLoadedOrLoading();
}

Ref<SplashScreen> SplashScreen::Instance() {
    return *splashScreen;
}

void SplashScreen::Hide() {
    Owner()->SetActive(false);
    splashscreenCamera->Owner()->SetActive(false);
}

void SplashScreen::OnCreate() {
    *splashScreen = this;
    // Stays invisible until a fade is started, so a splash scene that nobody shows draws no
    // content from this group.
    splashCanvasGroup->SetAlpha(0);
    downloadErrorIndicator->SetActive(false);
}

void SplashScreen::OnUpdate() {
    if (const Ref<Initializer> initializer = Initializer::Instance())
        loadingBar->UpdateProgress(initializer->PreloadProgress());
}

Steps SplashScreen::FadeIn() {
    loadingBar->UpdateProgress(0);
    splashCanvasGroup->SetAlpha(0);
    co_yield Tweens::Property(splashCanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, FadeInSeconds);
}

Steps SplashScreen::FadeOut() {
    // Starts from the current alpha, so a fade-in that is cut short does not jump to full first.
    co_yield Tweens::Property(splashCanvasGroup, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 0, FadeOutSeconds);
    Hide();
}

// Lasts about 2.8 seconds: 0.5 waiting, 0.5 fading in, 1 held and 0.8 fading out.
Steps SplashScreen::FadeInAndOut() {
    co_yield WaitForSeconds(0.5f);
    co_yield FadeIn();
    co_yield WaitForSeconds(1);
    co_yield FadeOut();
}

}
