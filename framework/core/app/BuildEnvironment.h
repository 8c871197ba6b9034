#pragma once

#include "framework/core/app/SingletonAsset.h"

namespace Corvane::Framework {

/// What kind of build this is.
class BuildEnvironment final : public SingletonAsset<BuildEnvironment> {
public:
    static void Reflect(TypeBuilder<BuildEnvironment>& type);

    /// Compiled with CREMIO_DEBUG_BUILD, or forced.
    bool DebugModeEnabled() const;
    /// Compiled with CREMIO_DEBUG_BUILD, whatever the content says.
    static bool IsDebugBuild();
    /// Shows the switches on the tweak panel once there is one.
    static void OnGameStart();
    /// Content that is not for play tests is locked or hidden.
    bool PlayTestMode() const { return playTestMode; }
    bool UseAnalyticsProductionEnvironment() const { return useAnalyticsProductionEnvironment; }
    /// Only equal versions play together.
    int NetworkVersion() const { return networkVersion; }

    void SetForceDebugMode(bool value) { forceDebugMode = value; }
    void SetPlayTestMode(bool value) { playTestMode = value; }
    void SetUseAnalyticsProductionEnvironment(bool value) { useAnalyticsProductionEnvironment = value; }

private:
    bool forceDebugMode = false;
    bool playTestMode = false;
    bool useAnalyticsProductionEnvironment = false;
    int networkVersion = 0;
};

}
