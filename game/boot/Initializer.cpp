/*
 * Takes the game from the splash scene to a running main scene. StartGame arranges for Activate to
 * run after the first scene, and Activate starts one routine that goes through the boot in order:
 * early services, environment, content, user and analytics, the main scene, then the services
 * built on it. The steps share bootState: a failing step sets it to Failed, and the routine stops
 * at its next check. Exceptions end in FailOnError, which leaves the same state.
 */
#include "game/boot/Initializer.h"

#include "app/cloud/CloudhubMain.h"
#include "app/cloud/RemoteConfig.h"
#include "app/config/EnvironmentService.h"
#include "app/device/FramerateCapper.h"
#include "app/hosting/AssetBundleConfiguration.h"
#include "app/reports/AnalyticsEvents.h"
#include "app/reports/AnalyticsService.h"
#include "app/reports/IssueReporter.h"
#include "app/scenes/DefaultScenes.h"
#include "app/scenes/SceneService.h"
#include "app/user/UserService.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "framework/assets/AssetBundleDatabase.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/BuildProperties.h"
#include "game/boot/SplashScreen.h"
#include "game/boot/VersioningUtilities.h"
#include "game/flow/GameStateMachine.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/core/session/MiniGameTimeTracker.h"
#include "game/multiplayer/session/TimeInBackgroundController.h"
#include "game/ui/windows/WindowService.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {
namespace {

AppStatic<BootState> bootState;
AppStatic<bool> isLoadingEditorMiniGame;

void SetAppSettings() {
    Singleton<Display>().SetKeepAwake(true);
    FramerateCapper::SetFramerateCapBasedOnDevice();
}

// The scene can count as loading before its SplashScreen exists, hence the wait for the instance.
// The fade is only started here, and the boot goes on while it runs.
Steps ShowSplashScreen() {
    if (!SplashScreen::ShouldShowSplashScreen()) co_return;
    while (!SplashScreen::Instance()) co_yield NextFrame;
    SplashScreen::Instance()->ShowSplashScreen();
}

void FailBoot() {
    if (const Ref<SplashScreen> splash = SplashScreen::Instance()) splash->ShowDownloadErrorIndicator();
    *bootState = BootState::Failed;
}

/// Damaged content must end in the splash screen's message, not in a wait without end.
Steps FailOnError(Steps boot) {
    try {
        co_yield std::move(boot);
    } catch (const std::exception& error) {
        Log::Exception(error, "the boot");
        FailBoot();
    }
}

// Does not throw when the download fails: the caller learns of it from State(). An issue is
// reported only with a working connection, since being offline already explains a failed download.
Steps WaitForPreload(Request<> preload) {
    AnalyticsEvents::Application::StartWaitingForDownloadingAssets::Send();
    co_yield preload;
    if (preload.IsResolved()) co_return AnalyticsEvents::Application::DownloadingAssetsFinished::Send();

    FailBoot();
    if (Platform::IsInternetReachable())
        IssueReporter::ReportIssue("Assets Preload Failure", "Preloading all assets failed.", false);
    AnalyticsEvents::Application::DownloadingAssetsFailed::Send();
}

Steps LoadMainScene() {
    const AssetReferenceScene scene = DefaultScenes::MainScene();
    co_yield scene.Preload();
    // Additive loading keeps the splash scene on screen. The check before it avoids loading the
    // scene twice, and the one after it turns a load that had no effect into a failed boot.
    if (!scene.IsLoadedOrLoading()) co_yield scene.LoadSceneAsyncAndWait(LoadSceneMode::Additive);
    if (!scene.IsLoadedOrLoading()) FailBoot();
}

// Takes the last child each time, because every move shortens the list. Counting upwards would
// skip some: after moving child 0 of three, index 1 is the former third. The container was kept
// across loads, so it must be destroyed explicitly.
void MoveEarlyServicesToMainScene(Ref<SceneObject> container) {
    const Ref<SceneObject> services = Scenes::FindObject(Initializer::SERVICES_OBJECT_NAME);
    // They are registered and in use, so with nowhere to go they keep their container.
    if (!services) return Log::Error("Services GameObject could not be found!");
    while (container->ChildCount() > 0) container->Child(container->ChildCount() - 1)->SetParent(services);
    Destroy(container);
}

/// The plain services that are built from those of the main scene.
void CreateServices() {
    // The handles are read at once and are empty until their services register, so this has to run
    // after the main scene has loaded.
    ServiceLocator::RegisterInstance<IMiniGameTimeTracker>(
        std::make_shared<MiniGameTimeTracker>(Svc::GameController()));
    ServiceLocator::RegisterInstance<ITimeInBackgroundController>(std::make_shared<TimeInBackgroundController>(
        Svc::NetworkSystem(), Svc::GameController(), Svc::GameStateMachine(), Svc::Scene()));
}

}

void Initializer::Reflect(TypeBuilder<Initializer>& type) {
    // Required belongs to the field just before it. The debug console template has none and may be
    // empty, which CreateEarlyServices checks.
    type.Base<Asset>()
        .Field("preloadedAssets", &Initializer::preloadedAssets)
        .Field("windowsToInstantiate", &Initializer::windowsToInstantiate)
        .Field("texturesToUpload", &Initializer::texturesToUpload)
        .Field("debugConsoleTemplate", &Initializer::debugConsoleTemplate)
        .Field("vistaraHostTemplate", &Initializer::vistaraHostTemplate)
        .Required()
        .Field("analyticsServiceTemplate", &Initializer::analyticsServiceTemplate)
        .Required();
}

void Initializer::Activate() {
    // Only the first call passes, so later scene events cannot start a second boot, and a failed
    // boot is not tried again.
    if (*bootState != BootState::NotStarted) return;
    *bootState = BootState::Running;
    Routine::Start(FailOnError(Instance()->InitializeEnumerator()));
}

BootState Initializer::State() {
    return *bootState;
}

bool Initializer::IsLoadingEditorMiniGame() {
    return *isLoadingEditorMiniGame;
}

void Initializer::SetIsLoadingEditorMiniGame(bool value) {
    *isLoadingEditorMiniGame = value;
}

Steps Initializer::InitializeEnumerator() {
    Input::SetMultiTouch(false);
    Log::Info(BuildProperties::Instance()->VersionAsString());
    const Ref<SceneObject> container = SceneObject::Create("EarlyServicesContainer");
    container->KeepAcrossLoads();
    CreateEarlyServices(container);
    co_yield Svc::Environment()->InitializeEnumerator();
    co_yield CloudhubMain::InitCloudhubEnumerator();

    // Without a stored configuration the boot goes on with a default one.
    const auto configuration = AssetBundleConfiguration::Load().value_or(AssetBundleConfiguration());
    Log::Info("[Content Hosting] loaded assetbundle configuration: {}", NameOf(configuration.locationType));
    AssetBundleDatabase::Initialize(configuration.CreateAssetBundleLoader());
    SetAppSettings();
    co_yield ShowSplashScreen();
    // The download starts here but is awaited only further down, so the user and analytics
    // services start up while it runs.
    const std::optional<Request<>> preload = StartPreload(configuration.locationType == AssetBundleLocationType::Local);

    co_yield Svc::User.WaitForInstance();
    co_yield Svc::User()->Initialize();
    co_yield Svc::Analytics.WaitForInstance();
    Svc::Analytics()->Initialize();
    // Analytics is initialized by now, ahead of the events that WaitForPreload sends.
    if (preload) co_yield WaitForPreload(*preload);
    // Without this return the routine would run on and overwrite Failed with Finished at its end.
    if (State() == BootState::Failed) co_return;

    co_yield RemoteConfig::InitializeRemoteConfig();
    co_yield PreloadListedAssets();
    co_yield UploadListedTextures();
    co_yield LoadMainScene();
    if (State() == BootState::Failed) co_return;

    // Needs the main scene, because the object that receives the services is looked up there.
    MoveEarlyServicesToMainScene(container);
    co_yield Svc::Scene.WaitForInstance();
    // InstantiateListedWindows and the version check both use the window service, so they must
    // come after this wait.
    co_yield Svc::Window.WaitForInstance();
    co_yield InstantiateListedWindows();
    VersioningUtilities::ForceApplicationUpdateIfNeeded();
    CreateServices();
    *bootState = BootState::Finished;
}

void Initializer::CreateEarlyServices(Ref<SceneObject> container) const {
    if (BuildEnvironment::Instance()->DebugModeEnabled() && debugConsoleTemplate)
        Instantiate(debugConsoleTemplate, container);
    ServiceLocator::RegisterInstance<EnvironmentService>(
        SceneObject::Create("EnvironmentService", container)->AddComponent<EnvironmentService>());
    Instantiate(vistaraHostTemplate, container);
    ServiceLocator::RegisterInstance<UserService>(
        SceneObject::Create("UserService", container)->AddComponent<UserService>());
    ServiceLocator::RegisterInstance<AnalyticsService>(
        Instantiate(analyticsServiceTemplate, container)->GetComponent<AnalyticsService>());
}

std::optional<Request<>> Initializer::StartPreload(bool isLocal) {
    if (isLocal) return std::nullopt;
    const Request<> preload = AssetBundleDatabase::Bundles().LoadAllBundlesAsync();
    // SplashScreen::OnUpdate reads this value for its loading bar.
    preload.MonitorProgress({this, [this](float progress) { preloadProgress = progress; }});
    return preload;
}

Steps Initializer::PreloadListedAssets() {
    // Loads the assets one after another. An unassigned entry costs a warning, not the boot.
    for (const AssetReference<>& asset : preloadedAssets) {
        if (asset)
            co_yield asset.Preload();
        else
            Log::Warning("Trying to preload asset that is not assigned. Please clean up the preload list");
    }
}

Steps Initializer::UploadListedTextures() {
    // Without drawing there is no graphics card to fill, and nothing to load early.
    if (!Singleton<Display>().IsDrawing()) co_return;
    for (const AssetReference<Texture>& reference : texturesToUpload) {
        const Ref<Texture> texture = reference.Get();
        // Skipped textures take no frame: of five entries with two already on the card, three are
        // uploaded over three frames.
        if (!texture || texture->IsOnGraphicsCard()) continue;
        Graphics::Upload(*texture);
        co_yield NextFrame;
    }
}

Steps Initializer::InstantiateListedWindows() {
    for (const AssetReference<WindowID>& id : windowsToInstantiate) {
        if (!id) {
            Log::Warning("Trying to preload window that is not assigned. Please clean up the preload list");
            continue;
        }
        // Caught for each window, so that one broken window is logged and the rest are still made.
        // Otherwise the exception would reach FailOnError and fail the whole boot.
        try {
            Svc::Window()->EnsureWindowInstantiated(id.Get());
        } catch (const std::exception& error) {
            Log::Error("Failed to ensure that the {} is instantiated : {}", id.FileNameWithoutExtension(),
                       error.what());
        }
        co_yield NextFrame;
    }
}

void StartGame() {
    // Subscribed before the load is requested, so that the event cannot pass unheard.
    Application::AfterFirstScene().Subscribe(&Initializer::Activate);
    DefaultScenes::SplashScreenScene().LoadScene(LoadSceneMode::Single);
}

}
