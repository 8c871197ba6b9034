#pragma once

#include "engine/scene/Component.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Engine {
class Camera;
class CanvasGroup;
}

namespace Corvane::Project {

class PrettyLoadingBar;

/// What the player sees during the boot. The main menu hides it and unloads its scene.
class SplashScreen : public Component {
public:
    static void Reflect(TypeBuilder<SplashScreen>& type);

    /// The splash scene is loaded or loading.
    static bool ShouldShowSplashScreen();
    static Ref<SplashScreen> Instance();

    bool IsShowingSplashScreen() const { return Owner()->ActiveSelf(); }
    bool IsShowingDownloadError() const { return downloadErrorIndicator->ActiveSelf(); }

    /// Each replaces the fade that is running.
    void ShowSplashScreen() { Routine::StopAndStart(splashScreenRoutine, FadeIn()); }
    void HideSplashScreen() { Routine::StopAndStart(splashScreenRoutine, FadeOut()); }
    void Play() { Routine::StopAndStart(splashScreenRoutine, FadeInAndOut()); }

    void ShowDownloadErrorIndicator() { downloadErrorIndicator->SetActive(true); }
    /// At once.
    void Hide();

private:
    void OnCreate() override;
    void OnUpdate() override;
    Steps FadeIn();
    Steps FadeOut();
    Steps FadeInAndOut();

    Ref<Camera> splashscreenCamera;
    Ref<CanvasGroup> splashCanvasGroup;
    Ref<PrettyLoadingBar> loadingBar;
    Ref<SceneObject> downloadErrorIndicator;
    Routine splashScreenRoutine;
};

}
