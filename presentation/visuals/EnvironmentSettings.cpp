/*
 * Writes matcap, occlusion and fog values to the global shader properties and the graphics
 * settings. OnEnable is what triggers it, so a field changed later has no effect until the
 * component is enabled again.
 */
#include "presentation/visuals/EnvironmentSettings.h"

#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/render/PropertyBlock.h"

namespace Corvane::Project {

void EnvironmentSettings::Reflect(TypeBuilder<EnvironmentSettings>& type) {
    type.Base<Component>()
        .Field("matcap", &EnvironmentSettings::matcap)
        .Field("matcapRimColor", &EnvironmentSettings::matcapRimColor)
        .Field("matcapAmbientColor", &EnvironmentSettings::matcapAmbientColor)
        .Field("matcapHighlightColor", &EnvironmentSettings::matcapHighlightColor)
        .Field("aoColor", &EnvironmentSettings::aoColor)
        .Field("fog", &EnvironmentSettings::fog)
        .Field("fogDensity", &EnvironmentSettings::fogDensity)
        .Field("fogMap", &EnvironmentSettings::fogMap)
        .Field("fogIntensity", &EnvironmentSettings::fogIntensity)
        .Field("fogOrigin", &EnvironmentSettings::fogOrigin)
        .Field("distanceMode", &EnvironmentSettings::distanceMode);
}

void EnvironmentSettings::SetEnvironmentProperties() const {
    PropertyBlock& globals = ShaderGlobals();
    // The colours below are written even without a matcap, so they then tint the texture that an
    // earlier component set.
    if (matcap) globals.SetTexture("Matcap_Map", matcap);
    globals.SetColor("Matcap_RimColor", matcapRimColor);
    globals.SetColor("Matcap_AmbientColor", matcapAmbientColor);
    globals.SetColor("Matcap_HighlightColor", matcapHighlightColor);
    globals.SetColor("Environment_AOColor", aoColor);

    Graphics::Settings().fog = fog;
    // With fog off the density is also zeroed, so a shader that reads the density alone sees no
    // fog.
    Graphics::Settings().fogDensity = fog ? fogDensity : 0;
    // Fog without a map still keeps the density set above. The map's globals are left as they
    // were, so their old values remain while fog is off.
    if (!fog || !fogMap) return;
    globals.SetTexture("Fog_Map", fogMap);
    globals.SetFloat("Fog_Intensity", fogIntensity);
    globals.SetVector("Fog_Origin", {fogOrigin, distanceMode});
}

}
