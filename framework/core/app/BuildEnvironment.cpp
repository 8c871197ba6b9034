/*
 * Exposes the build switches to reflection and, if this run uses a tweak panel, registers the
 * asset with it as soon as the panel service is ready.
 */
#include "framework/core/app/BuildEnvironment.h"

#include "framework/core/app/TweakPanelService.h"
#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {

void BuildEnvironment::Reflect(TypeBuilder<BuildEnvironment>& type) {
    const TweakableFieldAttribute shown{TweakFlag::ReadOnly};
    type.Base<Asset>().Mark(TweakableClassAttribute{});
    type.Field("forceDebugMode", &BuildEnvironment::forceDebugMode).Mark(shown);
    type.Field("playTestMode", &BuildEnvironment::playTestMode).Mark(shown);
    type.Field("useAnalyticsProductionEnvironment", &BuildEnvironment::useAnalyticsProductionEnvironment).Mark(shown);
    type.Field("networkVersion", &BuildEnvironment::networkVersion).Mark(shown);
}

bool BuildEnvironment::IsDebugBuild() {
#ifdef CREMIO_DEBUG_BUILD
    // The macro is read when this function is compiled, so callers get the same answer whatever
    // their own sources define.
    return true;
#else
    return false;
#endif
}

bool BuildEnvironment::DebugModeEnabled() const {
    // The content can only switch debug mode on; it cannot turn it off in a debug build.
    return IsDebugBuild() || forceDebugMode;
}

void BuildEnvironment::OnGameStart() {
    if (!TweakPanelUse::UseTweakPanel()) return;
    ServiceReference<ITweakPanelService>::WaitForInstanceReady(
        [](Ref<ITweakPanelService> panel) { panel->RegisterTweakableObject(Instance()); });
}

}
