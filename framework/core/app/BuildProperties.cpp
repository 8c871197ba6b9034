/*
 * Describes the build record to reflection, offers it to the tweak panel when that service is
 * ready, and formats the four version numbers.
 */
#include "framework/core/app/BuildProperties.h"

#include "framework/core/app/TweakPanelService.h"
#include "framework/core/services/ServiceReference.h"

namespace Corvane::Framework {

void BuildProperties::Reflect(TypeBuilder<BuildProperties>& type) {
    using Self = BuildProperties;
    const TweakableFieldAttribute shown{TweakFlag::ReadOnly};
    type.Base<Asset>().Mark(TweakableClassAttribute{});
    type.Field("projectName", &Self::projectName).Mark(shown).Field("branchName", &Self::branchName).Mark(shown);
    type.Field("buildTarget", &Self::buildTarget).Mark(shown).Field("buildType", &Self::buildType).Mark(shown);
    type.Field("buildDate", &Self::buildDate).Mark(shown).Field("commitID", &Self::commitID).Mark(shown);
    // Stored like the others but without the tweak mark.
    type.Field("majorNumber", &Self::majorNumber).Field("milestoneNumber", &Self::milestoneNumber);
    type.Field("featureNumber", &Self::featureNumber).Field("buildNumber", &Self::buildNumber);
}

void BuildProperties::OnGameStart() {
    if (!TweakPanelUse::UseTweakPanel()) return;
    ServiceReference<ITweakPanelService>::WaitForInstanceReady(
        [](Ref<ITweakPanelService> panel) { panel->RegisterTweakableObject(Instance()); });
}

std::string BuildProperties::VersionAsString() const {
    return fmt::format("{}.{}.{}.{}", majorNumber, milestoneNumber, featureNumber, buildNumber);
}

}
