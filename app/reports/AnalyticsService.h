#pragma once

#include "engine/core/Result.h"
#include "engine/scene/Component.h"
#include "services/telemetry/AnalyticsClient.h"

namespace Corvane::Project {

using Services::AnalyticsEvent;

/// Keeps the analytics client running for the signed-in player. Events are built and sent by `AnalyticsEvents`.
class AnalyticsService : public Component {
public:
    static void Reflect(TypeBuilder<AnalyticsService>& type);

    void Initialize();
    /// Without a current user the client stays stopped.
    void StartStatwise();
    /// 0 is development, 1 production.
    static int GetEnvironmentKeyByBuildType();

    /// Dropped while the client is stopped. Never throws.
    void SendEvent(const AnalyticsEvent& event);

private:
    void OnCurrentUserChanged();
};

}
