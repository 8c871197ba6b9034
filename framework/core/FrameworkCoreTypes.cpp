/*
 * Registers the core types for reflection and subscribes the start-up steps that run once the
 * first scene has loaded.
 */
#include "framework/core/FrameworkCoreTypes.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Application.h"
#include "framework/core/app/ApplicationUtility.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/BuildProperties.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/authoring/AssetMetaData.h"
#include "framework/core/authoring/PropertyExposer.h"
#include "framework/core/enums/EnumInitializer.h"
#include "framework/core/enums/EnumRegistry.h"
#include "framework/core/services/ServiceReporters.h"
#include "framework/core/states/StateMachineGraph.h"
#include "framework/core/time/GameTime.h"
#include "framework/core/time/TimeScaleController.h"

namespace Corvane::Framework {

void RegisterFrameworkCoreTypes() {
    Types::Add<ApplicationUtility, BuildEnvironment, BuildProperties, StubTweakPanel>();
    Types::Add<EnumItem, EnumInitializer, EnumRegistry>();
    Types::Add<AssetInfo, AssetTag, AssetTags, PropertyExposer>();
    Types::Add<HierarchyServiceReporter, StateMachineGraph, TimeScaleController, TweenGameTime>();

    // Initialize looks for a relay in the loaded scenes before making one. Run any earlier, it
    // could miss the scene's own relay and create another, and the scene's would then switch
    // itself off in OnCreate.
    Application::AfterFirstScene().Subscribe([] {
        EnumRegistry::LoadRegistry();
        ApplicationUtility::Initialize();
        BuildEnvironment::OnGameStart();
        BuildProperties::OnGameStart();
    });
}

}
