#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

enum class NetworkSystemMode { Local = 0, Online = 1 };

/// Chooses which of the scene's two network systems is in use, by activating its object and deactivating the other.
/// Both objects start inactive, so that only the chosen one ever registers as the network system.
class NetworkSystemEnabler final : public Component {
public:
    static void Reflect(TypeBuilder<NetworkSystemEnabler>& type);

    void EnableOnline();
    /// The simulation of other players, for development.
    void EnableLocal();

protected:
    void OnCreate() override { EnableOnline(); }

private:
    void Enable(NetworkSystemMode mode);

    /// The offline system's object first, then the online one's, in the order of `NetworkSystemMode`.
    std::vector<Ref<SceneObject>> gameObjects;
};

}
