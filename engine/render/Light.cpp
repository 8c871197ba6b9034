/*
 * Keeps the enabled lights in the order they were enabled, so that the last in the list is the
 * current one, and disabling it hands over to the one before.
 */
#include "engine/render/Light.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"

namespace Corvane::Engine {
namespace {

AppStatic<std::vector<Ref<Light>>> enabledLights;

}

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Base<Component>().Field("color", &Light::color).Field("intensity", &Light::intensity);
    type.Field("sky", &Light::sky).Field("ground", &Light::ground);
    type.Field("shadowStrength", &Light::shadowStrength).Field("shadowSoftness", &Light::shadowSoftness);
    type.Field("contactStrength", &Light::contactStrength).Field("contactRadius", &Light::contactRadius);
}

Ref<Light> Light::Current() {
    return enabledLights->empty() ? nullptr : enabledLights->back();
}

void Light::OnEnable() {
    enabledLights->emplace_back(this);
}

void Light::OnDisable() {
    // Erases it wherever it stands, so lights may be disabled in any order.
    std::erase(*enabledLights, this);
}

}
