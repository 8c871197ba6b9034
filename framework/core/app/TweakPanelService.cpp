#include "framework/core/app/TweakPanelService.h"

#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Framework {

void StubTweakPanel::OnCreate() {
    if (BuildEnvironment::Instance()->DebugModeEnabled()) return Destroy(Owner());
    ServiceLocator::RegisterInstance<ITweakPanelService>(this);
}

void StubTweakPanel::OnDestroy() {
    ServiceLocator::RemoveInstance<ITweakPanelService>(this);
}

}
