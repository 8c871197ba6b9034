#include "framework/core/app/BuildEnvironment.h"

#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Framework {

void BuildEnvironment::Reflect(TypeBuilder<BuildEnvironment>& type) {
    const TweakableFieldAttribute shown{TweakFlag::ReadOnly};
    type.Base<Asset>().Mark(TweakableClassAttribute{});
    type.Field("forceDebugMode", &BuildEnvironment::forceDebugMode).Mark(shown);
    type.Field("playTestMode", &BuildEnvironment::playTestMode).Mark(shown);
    type.Field("useAnalyticsProductionEnvironment", &BuildEnvironment::useAnalyticsProductionEnvironment).Mark(shown);
    type.Field("networkVersion", &BuildEnvironment::networkVersion).Mark(shown);
}

bool BuildEnvironment::DebugModeEnabled() const {
#ifdef CREMIO_DEBUG_BUILD
    return true;
#else
    return forceDebugMode;
#endif
}

}
