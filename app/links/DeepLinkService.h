#pragma once

#include "app/links/DeepLink.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Corvane::Project {

/// Receives links, and keeps the one being followed until the join screen takes it.
class DeepLinkService : public Component {
public:
    static void Reflect(TypeBuilder<DeepLinkService>& type);

    /// Starts listening for links. True if the launch address was one, and the game is on its way there.
    bool InitializeAndGotoLaunchLinkIfAny();
    /// An invalid link also clears the current one.
    std::optional<DeepLink> TryParseDeepLink(const std::string& urlString);
    void OnDeepLinkActivated(const std::string& urlString);

    const std::optional<DeepLink>& CurrentDeepLink() const { return currentDeepLink; }
    void ClearDeepLink() { currentDeepLink.reset(); }

    /// For developers: acts as if an invitation had arrived.
    void TweakTriggerJoinRoom();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnExitAnswered(bool isConfirmed);

    std::optional<DeepLink> currentDeepLink;
};

}
