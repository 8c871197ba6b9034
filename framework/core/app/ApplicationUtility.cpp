/*
 * Passes a component's frame, pause and quit callbacks on to signals that live in an
 * application-wide Relay. Each accessor first calls Initialize, which finds or creates the
 * component, and then returns the signal. Once quitting is noted, no new component is made, but
 * the signals stay reachable.
 */
#include "framework/core/app/ApplicationUtility.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace Corvane::Framework {
namespace {

// Kept apart from the component, so that listeners can still unsubscribe once it has gone.
struct Relay {
    Ref<ApplicationUtility> instance;
    bool isQuitting = false;
    Signal<bool> pause;
    Signal<> quit, awake, fixedUpdate, update, lateUpdate;
};

AppStatic<Relay> relay;

Relay& Initialized() {
    ApplicationUtility::Initialize();
    return *relay;
}

}

Ref<ApplicationUtility> ApplicationUtility::Instance() {
    return Initialized().instance;
}

void ApplicationUtility::Initialize() {
    if (relay->instance || !Application::IsPlaying() || IsQuitting()) return;
    // The assignment is intended: the search result is stored, and a new object is made only if it
    // is empty.
    if ((relay->instance = Scenes::FindComponent<ApplicationUtility>())) return;
    relay->instance = SceneObject::Create("ApplicationServices")->AddComponent<ApplicationUtility>();
    Log::Info("Initialized ApplicationUtility");
}

bool ApplicationUtility::IsQuitting() {
    return relay->isQuitting || Application::IsQuitting();
}

Signal<bool>& ApplicationUtility::OnApplicationPauseEvent() {
    return Initialized().pause;
}
Signal<>& ApplicationUtility::OnApplicationQuitEvent() {
    return Initialized().quit;
}
Signal<>& ApplicationUtility::OnApplicationAwakeEvent() {
    return Initialized().awake;
}
Signal<>& ApplicationUtility::OnFixedUpdateEvent() {
    return Initialized().fixedUpdate;
}
Signal<>& ApplicationUtility::OnUpdateEvent() {
    return Initialized().update;
}
Signal<>& ApplicationUtility::OnLateUpdateEvent() {
    return Initialized().lateUpdate;
}

void ApplicationUtility::OnCreate() {
    // A second relay would raise everything twice.
    if (relay->instance && relay->instance != this) return SetEnabled(false);
    relay->instance = this;
    // OnDestroy takes the loss of this component for the end of the application, so a scene change
    // must not destroy it.
    Owner()->KeepAcrossLoads();
    Application::PauseChanged().Subscribe({this, &ApplicationUtility::OnPause});
    Application::Quitting().Subscribe({this, &ApplicationUtility::OnQuit});
    relay->awake();
}

void ApplicationUtility::OnFixedUpdate() {
    relay->fixedUpdate();
}
void ApplicationUtility::OnUpdate() {
    relay->update();
}
void ApplicationUtility::OnLateUpdate() {
    relay->lateUpdate();
}
void ApplicationUtility::OnPause(bool pause) {
    relay->pause(pause);
}

void ApplicationUtility::OnQuit() {
    Log::Info("ApplicationQuit received for ApplicationUtility. Application is quitting.");
    // Set before the signal is raised, so that handlers see IsQuitting as true and cannot bring a
    // new relay into being.
    relay->isQuitting = true;
    relay->quit();
}

void ApplicationUtility::OnDestroy() {
    // A surplus relay that OnCreate switched off may go without consequence; only the loss of the
    // active one counts as quitting.
    if (relay->instance != this) return;
    Log::Info("{} is being destroyed. Assuming that the application is quitting.", Owner()->Name());
    relay->isQuitting = true;
}

}
