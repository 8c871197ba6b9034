/*
 * Decides whether this run uses a tweak panel and manages the stub that is registered as the panel
 * service outside debug mode. The choice is kept for the whole application and can change only
 * until Lock is called.
 */
#include "framework/core/app/TweakPanelService.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Framework {
namespace {

struct Use {
    ActivateTweakPanelOption option = ActivateTweakPanelOption::IfDebugBuild;
    bool locked = false;
};
AppStatic<Use> use;

}

bool TweakPanelUse::UseTweakPanel() {
    switch (use->option) {
    case ActivateTweakPanelOption::Always: return true;
    case ActivateTweakPanelOption::Never: return false;
    case ActivateTweakPanelOption::IfDebugBuild: break;
    }
    return BuildEnvironment::Instance()->DebugModeEnabled();
}

void TweakPanelUse::SetUseTweakPanel(bool value) {
    // After locking, the call logs an error and the earlier option stays.
    if (use->locked) return Log::Error("Cannot change tweak panel use after tweak panel is initialized");
    use->option = value ? ActivateTweakPanelOption::Always : ActivateTweakPanelOption::Never;
}

void TweakPanelUse::Lock() {
    use->locked = true;
}

bool TweakPanelUse::IsLocked() {
    return use->locked;
}

void StubTweakPanel::OnCreate() {
    // Destroys the whole scene object, not just this component, and leaves before registering, so
    // the stub never takes the service's place in debug mode.
    if (BuildEnvironment::Instance()->DebugModeEnabled()) return Destroy(Owner());
    ServiceLocator::RegisterInstance<ITweakPanelService>(this);
}

void StubTweakPanel::OnDestroy() {
    ServiceLocator::RemoveInstance<ITweakPanelService>(this);
}

}
