/*
 * Simulates the top of a tin's liquid as a row of damped springs and hands it to the renderer as a
 * one-row height texture and a colour. While there is liquid, each update moves the springs
 * towards the displayed level, writes out their heights and sets the colour, either blended by
 * volume or mixed from a history of poured liquids. Splashes and sloshing change only spring
 * speeds, so they show from the next step on.
 */
#include "game/minigames/mixing/liquids/LiquidSurface.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/minigames/mixing/liquids/ColorMixing.h"
#include "game/minigames/mixing/liquids/DynamicLiquidVolume.h"

namespace Corvane::Project {
namespace {

// A frame of 0.5 s is stepped as 0.1 s, since a long step could throw the springs far past the
// level.
constexpr float LongestStep = 0.1f;
constexpr int SpreadPasses = 8;
/// Keeps the drawn surface off the tin's floor.
constexpr float LowestTexel = 0.01f;

}

void MixingContentProperties::Reflect(TypeBuilder<MixingContentProperties>& type) {
    type.Base<Component>().Field("fluidRenderer", &MixingContentProperties::fluidRenderer).Required().Shorthand();
}

// Clears the properties first, so both values must be set again each time. The height map is empty
// until LiquidSurface::OnStart hands it over.
void MixingContentProperties::OnLateUpdate() {
    fluidRenderer->properties.Clear();
    fluidRenderer->properties.SetColor("_BaseColor", baseColor);
    if (heightMap) fluidRenderer->properties.SetTexture("_HeightMap", heightMap);
}

void LiquidSurface::Reflect(TypeBuilder<LiquidSurface>& type) {
    using Self = LiquidSurface;
    type.Base<Component>().Field("liquidVolume", &Self::liquidVolume).Required();
    type.Field("meshRenderer", &Self::meshRenderer).Required().Field("properties", &Self::properties).Required();
    type.Field("colorMixingReferenceTexture", &Self::colorMixingReferenceTexture)
        .Field("textureWidth", &Self::textureWidth);
    type.Field("surfaceSpread", &Self::surfaceSpread).Field("blendSpeed", &Self::blendSpeed);
    type.Field("colorMixingMethod", &Self::colorMixingMethod)
        .Field("colorMixingHistorySize", &Self::colorMixingHistorySize);
    type.Field("startingHistoryType", &Self::startingHistoryType)
        .Field("liquicityTensionCurve", &Self::liquicityTensionCurve);
    type.Field("liquicityDampeningCurve", &Self::liquicityDampeningCurve)
        .Field("smoothSidesVisually", &Self::smoothSidesVisually);
    type.Field("edgeSmoothCurve", &Self::edgeSmoothCurve).Field("edgeSmoothDistance", &Self::edgeSmoothDistance);
}

void LiquidSurface::OnValidate(Validation& validation) {
    validation.Expect(textureWidth >= 2, "a surface needs at least two springs");
    if (!IsColorMixingSurface()) return;
    validation.Expect(colorMixingReferenceTexture && startingHistoryType,
                      "mixing colours needs a chart and a starting liquid");
}

SceneObject& LiquidSurface::Box() const {
    return *liquidVolume->VolumeCollider()->Owner();
}

void LiquidSurface::DrawAhead(std::span<const Ref<SceneObject>>) const {
    if (!meshRenderer || !meshRenderer->SharedMaterial()) return;
    const Ref<Texture> heights = MakeAsset<Texture>(Vector2Int(textureWidth, 1), TextureFormat::RFloat);
    heights->filter = FilterMode::Nearest;
    // A copy, so that the texture made here never ends up in the shared material.
    const Ref<Material> look = meshRenderer->SharedMaterial()->Copy();
    look->SetTexture("_HeightMap", heights);
    Graphics::DrawAhead(std::vector<Ref<Renderer>>{meshRenderer}, *look);
}

void LiquidSurface::OnStart() {
    targetTexture = MakeAsset<Texture>(Vector2Int(textureWidth, 1), TextureFormat::RFloat);
    targetTexture->filter = FilterMode::Nearest; // Not every device can filter floats, so the shader does.
    properties->SetHeightMap(targetTexture);
    properties->SetColor(Color::White);
    surfaceSprings.assign(size_t(textureWidth), {liquidVolume->CurrentDisplayVolumeHeight()});
    meshRenderer->SetEnabled(!liquidVolume->IsEmpty());
    if (IsColorMixingSurface()) {
        // The history starts full and OnLiquidAdded swaps entries one for one, so its length stays
        // the same.
        colorHistory.assign(size_t(colorMixingHistorySize), startingHistoryType);
        liquidAdded = liquidVolume->LiquidAddedEvent += {this, &LiquidSurface::OnLiquidAdded};
    }
    if (!liquidVolume->IsEmpty()) UpdateColor();
}

void LiquidSurface::OnDestroy() {
    liquidAdded.Reset();
}

// The order matters: StepSprings needs the tension and dampening that UpdateConsistency has just
// set, and WriteTexture the heights that result. While the tin is empty the springs stand still,
// so a refill carries on from their last heights.
void LiquidSurface::OnUpdate() {
    meshRenderer->SetEnabled(!liquidVolume->IsEmpty());
    if (liquidVolume->IsEmpty()) return;
    UpdateConsistency();
    StepSprings();
    WriteTexture();
    UpdateColor();
}

// Weights each liquid by its share of the displayed volume: 3 units of viscosity 0 and 1 of
// viscosity 1, out of 4, give 0.25. Amounts of 0 are skipped, so with no liquid the result is zero
// and nothing is divided.
template <class Property> auto LiquidSurface::Mean(Property property) const {
    std::invoke_result_t<Property, const LiquidType&> mean{};
    const float total = liquidVolume->CurrentDisplayVolume();
    const auto add = [&](const LiquidAmount& amount) {
        if (amount.currentVolume > 0)
            mean += std::invoke(property, *amount.liquidType) * (amount.currentVolume / total);
    };
    std::ranges::for_each(liquidVolume->VolumeAmounts(), add);
    std::ranges::for_each(liquidVolume->FakeVolumeAmounts(), add);
    return mean;
}

void LiquidSurface::UpdateConsistency() {
    const float consistency = Clamp01(Mean(&LiquidType::Viscosity));
    surfaceDampening = liquicityDampeningCurve.Evaluate(consistency);
    surfaceTension = liquicityTensionCurve.Evaluate(consistency);
}

void LiquidSurface::StepSprings() {
    const float seconds = std::min(Time::Delta(), LongestStep), level = liquidVolume->CurrentDisplayVolumeHeight();
    for (SurfaceSpring& spring : surfaceSprings) {
        // The height moves by the speed just updated, not the old one, which keeps the swinging
        // from growing as easily.
        spring.speed += seconds * surfaceTension * (level - spring.height) - seconds * surfaceDampening * spring.speed;
        spring.height += seconds * spring.speed;
    }

    // Each pair of neighbours is drawn together by what lay between them before the pass.
    std::vector<float> pulls(surfaceSprings.size() - 1);
    // With a surfaceSpread of 0.25, two neighbours at 1.0 and 0.6 pull by 0.1 and end at 0.9 and
    // 0.7. What one loses the other gains, so a pass keeps the sum of the heights. Eight passes
    // let a wave reach eight springs further in a frame.
    for (int pass = 0; pass < SpreadPasses; ++pass) {
        for (size_t i = 0; i < pulls.size(); ++i)
            pulls[i] = surfaceSpread * (surfaceSprings[i].height - surfaceSprings[i + 1].height);
        for (size_t i = 0; i < pulls.size(); ++i) {
            surfaceSprings[i].speed -= pulls[i];
            surfaceSprings[i].height -= pulls[i];
            surfaceSprings[i + 1].speed += pulls[i];
            surfaceSprings[i + 1].height += pulls[i];
        }
    }
}

void LiquidSurface::WriteTexture() {
    const float width = liquidVolume->OriginalSize().x, rim = liquidVolume->ContainerHeight();
    // The smoothing distance in texels, rounded up: 0.3 on a width of 3 with 64 texels is 6.4, so
    // 7.
    const int margin = CeilToInt(edgeSmoothDistance / (width / float(textureWidth)));
    const std::span<float> texels = targetTexture->Edit<float>();
    for (int i = 0; i < textureWidth; ++i) {
        const float height = surfaceSprings[i].height, x = width * float(i) / float(textureWidth);
        // Where the curve gives 0.5, a wave 0.2 above the rim is drawn 0.1 above it. The spring
        // itself keeps its height.
        const bool bends = smoothSidesVisually && height > rim && (i <= margin || i >= textureWidth - 1 - margin);
        texels[i] = bends ? rim + (height - rim) * edgeSmoothCurve.Evaluate(std::min(x, width - x) / edgeSmoothDistance)
                          : std::max(LowestTexel, height);
    }
}

void LiquidSurface::UpdateColor() {
    currentColor =
        IsColorMixingSurface() ? MixColorHistory(colorHistory, *colorMixingReferenceTexture) : BlendedAverageColor();
    properties->SetColor(currentColor);
    liquidVolume->SetParticleColors(currentColor);
}

Color LiquidSurface::BlendedAverageColor() const {
    const Color target =
        Color::FromVector(Mean([](const LiquidType& type) { return type.Color().ToVector(); })).WithAlpha(1);
    // The first colour is taken whole instead of fading in from Clear. After that, a frame of 0.02
    // s at a blendSpeed of 10 covers a fifth of the remaining way.
    return currentColor == Color::Clear ? target : Lerp(currentColor, target, Time::Delta() * blendSpeed);
}

// Drops the oldest entry of another type and appends this one: A A B becomes A B B when B is
// poured. If all entries are of this type already, none is swapped, yet the history counts as
// modified.
void LiquidSurface::OnLiquidAdded(Ref<LiquidType> type) {
    isHistoryModified = true;
    const auto other = std::ranges::find_if(colorHistory, [&](const Ref<LiquidType>& entry) { return entry != type; });
    if (other == colorHistory.end()) return;
    colorHistory.erase(other);
    colorHistory.push_back(type);
}

int LiquidSurface::GetIndexBasedOnPosition(Vector3 position) const {
    const float width = liquidVolume->OriginalSize().x;
    const float fraction =
        Clamp01((Box().InverseTransformPoint(position).x - liquidVolume->OriginalCenter().x + width / 2) / width);
    // At the right rim the fraction is 1, which would give index 64 of 64 springs; the cap makes
    // it 63.
    return std::min(RoundToInt(fraction * float(textureWidth)), textureWidth - 1);
}

// Index 0 lies on the left rim and the last index one spacing short of the right one. Once there
// are springs the index must be within the row, as GetHeight checks it with at().
Vector3 LiquidSurface::GetPositionBasedOnIndex(int index) const {
    const float width = liquidVolume->OriginalSize().x;
    const float x = width * float(index) / float(textureWidth) + liquidVolume->OriginalCenter().x - width / 2;
    return Box().TransformPoint({x, GetHeight(index), 0});
}

void LiquidSurface::AddSplash(Vector3 position, float speed) {
    // Replaces the speed, so repeated splashes don't add up. Before OnStart there are no springs
    // and nothing happens.
    if (!surfaceSprings.empty()) surfaceSprings[GetIndexBasedOnPosition(position)].speed = speed;
}

// For a velocity of 2 straight to the box's right, the leftmost spring gets -1, the middle one +1
// and the rightmost almost +3. The 0.5 lifts the whole row a little as it tilts.
void LiquidSurface::AddForce(Vector3 currentBowlVelocity) {
    if (liquidVolume->IsEmpty()) return;
    const float strength = std::abs(Dot(Box().Right(), currentBowlVelocity));
    const float side = Dot(Box().Right(), Normalized(currentBowlVelocity));
    const float half = float(surfaceSprings.size()) / 2;
    for (size_t i = 0; i < surfaceSprings.size(); ++i)
        surfaceSprings[i].speed += strength * (side * (float(i) - half) / half + 0.5f);
}

}
