#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "framework/assets/NamedTemplates.h"
#include "game/minigames/mixing/liquids/LiquidType.h"

namespace Corvane::Engine {
class MeshRenderer;
class Texture;
}

namespace Corvane::Project {

class DynamicLiquidVolume;

/// Hands a liquid's colour and height map to its renderer.
class MixingContentProperties : public Component {
public:
    static void Reflect(TypeBuilder<MixingContentProperties>& type);

    void SetHeightMap(Ref<Texture> heightMapTexture) { heightMap = std::move(heightMapTexture); }
    void SetColor(Color color) { baseColor = color; }

private:
    void OnLateUpdate() override;

    Ref<MeshRenderer> fluidRenderer;
    Ref<Texture> heightMap;
    Color baseColor = Color::Clear;
};

enum class ColorMixingMethod {
    /// By the volumes in the tin.
    AverageColor,
    /// Like paint, by the last few drops.
    ColorMixingLastColors,
};

/// The top of the liquid in a tin: a row of springs from the left rim to the right one, and its colour. Positions are
/// in the world, heights in the tin's box.
class LiquidSurface : public Component, public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<LiquidSurface>& type);
    void OnValidate(Validation& validation) override;
    /// With heights of the kind that it makes as it starts, which a tin that is still a template has not.
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override;

    /// Sets the speed of the spring under the position; up is positive.
    void AddSplash(Vector3 position, float speed);
    /// Sloshes it towards that side.
    void AddForce(Vector3 currentBowlVelocity);

    int GetIndexBasedOnPosition(Vector3 position) const;
    Vector3 GetPositionBasedOnIndex(int index) const;
    Vector3 GetSurfacePosition(Vector3 position) const {
        return GetPositionBasedOnIndex(GetIndexBasedOnPosition(position));
    }
    float GetHeight(int index) const {
        return surfaceSprings.empty() ? 0 : std::max(0.0f, surfaceSprings.at(index).height);
    }
    float GetLeftHeight() const { return surfaceSprings.empty() ? 0 : surfaceSprings.front().height; }
    float GetRightHeight() const { return surfaceSprings.empty() ? 0 : surfaceSprings.back().height; }

    /// Clear until there has been liquid.
    Color CurrentColor() const { return currentColor; }
    bool IsColorMixingSurface() const { return colorMixingMethod == ColorMixingMethod::ColorMixingLastColors; }
    bool ColorMixingHistoryHasBeenModified() const { return isHistoryModified; }

private:
    struct SurfaceSpring {
        float height = 0, speed = 0;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnLiquidAdded(Ref<LiquidType> type);

    void UpdateConsistency();
    void StepSprings();
    void WriteTexture();
    void UpdateColor();
    Color BlendedAverageColor() const;
    /// The mean of some property of the liquids that are shown, by their volumes.
    template <class Property> auto Mean(Property property) const;
    SceneObject& Box() const;

    Ref<DynamicLiquidVolume> liquidVolume;
    Ref<MeshRenderer> meshRenderer;
    Ref<MixingContentProperties> properties;
    Ref<Texture> colorMixingReferenceTexture;
    int textureWidth = 64;
    float surfaceTension = 0.025f, surfaceDampening = 0.025f, surfaceSpread = 0.25f, blendSpeed = 10;
    ColorMixingMethod colorMixingMethod = ColorMixingMethod::AverageColor;
    int colorMixingHistorySize = 10;
    Ref<LiquidType> startingHistoryType;
    /// From the mix's viscosity; they replace the tension and the dampening in every frame.
    AnimationCurve liquicityTensionCurve, liquicityDampeningCurve;
    /// Draws a wave that stands above the tin as if it bent down to the rim.
    bool smoothSidesVisually = false;
    AnimationCurve edgeSmoothCurve;
    float edgeSmoothDistance = 0.3f;

    std::vector<SurfaceSpring> surfaceSprings;
    Ref<Texture> targetTexture;
    Color currentColor = Color::Clear;
    std::vector<Ref<LiquidType>> colorHistory;
    bool isHistoryModified = false;
    Subscription liquidAdded;
};

}
