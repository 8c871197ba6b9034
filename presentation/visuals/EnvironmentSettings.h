#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {
class Texture;
}

namespace Corvane::Project {

/// Hands a scene's look to every shader each time it is enabled. The last one wins, and nothing takes its values back.
class EnvironmentSettings : public Component {
public:
    static void Reflect(TypeBuilder<EnvironmentSettings>& type);

    /// A mirrored ball, which metal and glaze reflect. Without one, the last one stays.
    Ref<Texture> matcap;
    Color matcapRimColor = Color::White;
    Color matcapAmbientColor = Color::White;
    Color matcapHighlightColor = Color::White;
    /// Tints creases and contacts.
    Color aoColor{0.65f, 0.35f, 0.7f, 1};
    bool fog = false;
    float fogDensity = 0.1f;
    /// The fog's colour and cover, from thin on the left to thick on the right. The next three count only with it.
    Ref<Texture> fogMap;
    float fogIntensity = 1;
    Vector3 fogOrigin;
    /// The fog thickens away from the camera at 0, and away from `fogOrigin` at 1.
    float distanceMode = 0;

private:
    void OnEnable() override { SetEnvironmentProperties(); }
    void SetEnvironmentProperties() const;
};

}
