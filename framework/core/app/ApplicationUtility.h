#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace Corvane::Framework {

/// Relays the frame hooks, pausing and quitting to objects that are no components. The first use makes the relay.
///
///     ApplicationUtility::OnUpdateEvent() += {this, &Lobby::Poll};
class ApplicationUtility final : public Component {
public:
    static Ref<ApplicationUtility> Instance();
    /// Adopts a relay from the loaded scenes, or makes one.
    static void Initialize();
    static bool IsQuitting();

    /// True on going to the background.
    static Signal<bool>& OnApplicationPauseEvent();
    static Signal<>& OnApplicationQuitEvent();
    static Signal<>& OnApplicationAwakeEvent();
    static Signal<>& OnFixedUpdateEvent();
    static Signal<>& OnUpdateEvent();
    static Signal<>& OnLateUpdateEvent();

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnPause(bool pause);
    void OnQuit();
};

}
