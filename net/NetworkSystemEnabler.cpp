/*
 * Switches between two scene objects by using the mode's number as an index into the list. With
 * Online, chosen is 1 and other is 0; with Local it is the reverse, so the arithmetic holds for
 * exactly two modes.
 */
#include "net/NetworkSystemEnabler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Project {

void NetworkSystemEnabler::Reflect(TypeBuilder<NetworkSystemEnabler>& type) {
    type.Base<Component>().Field("gameObjects", &NetworkSystemEnabler::gameObjects).Required();
}

void NetworkSystemEnabler::EnableOnline() {
    Enable(NetworkSystemMode::Online);
}

void NetworkSystemEnabler::EnableLocal() {
    Enable(NetworkSystemMode::Local);
}

void NetworkSystemEnabler::Enable(NetworkSystemMode mode) {
    const auto chosen = static_cast<size_t>(mode), other = 1 - chosen;
    // The size is tested first, so the indexing stays in range; on failure neither object is
    // touched.
    if (gameObjects.size() != 2 || !gameObjects[chosen] || !gameObjects[other]) {
        Log::Error("NetworkSystemEnabler needs the offline and the online network system's objects");
        return;
    }
    gameObjects[chosen]->SetActive(true);
    gameObjects[other]->SetActive(false);
}

}
