/*
 * Keeps the buttercream of a layer as a square grid of cells, mirrored in a texture, and measures
 * how full it is. BuildGrid has to run before anything can be painted. AddButterCream then turns
 * each hit into a brush stroke, whose result raises filledCount, and FillPercentage sets that
 * against the limit found by BuildGrid.
 */
#include "engine/render/Texture.h"
#include "game/minigames/building/stacking/ButtercreamBrushJob.h"
#include "game/minigames/building/stacking/StackingLayer.h"

namespace Corvane::Project {

void StackingLayer::BuildGrid() {
    gridSize = stackingGameConfig->ButterCreamResolution();
    nativeCurrentShape.resize(size_t(gridSize) * gridSize);

    const bool isRound = stackableObject->GetCakeLayerShape() == CakeLayerShape::Round;
    const float half = float(gridSize) / 2;
    int countable = 0;
    // A round cake counts only cells within half the grid size of the centre. A grid of 4 has 11
    // such cells out of 16, so a limit of 0.8 gives a maximum of 9, against 13 for other shapes.
    for (int cell = 0; cell < gridSize * gridSize; ++cell)
        countable += !isRound || Distance(Vector2(cell % gridSize, cell / gridSize), Vector2(half)) <= half;
    gridMaxCount = RoundToInt(stackingGameConfig->ButterCreamApplicationLimit() * float(countable));

    butterCreamTexture = MakeAsset<Texture>(Vector2Int(gridSize));
    butterCreamTexture->SetAssetName("Stacking Layer Buttercream Texture");
    butterCreamLayer->SetTexture(butterCreamTexture);
    // Comes after the texture is made, because clearing the grid also writes to it.
    ResetSurface();
}

void StackingLayer::ResetSurface() {
    std::ranges::fill(nativeCurrentShape, Color32{0, 0, 0, 0});
    UpdateTexture();
}

void StackingLayer::UpdateTexture() {
    std::ranges::copy(nativeCurrentShape, butterCreamTexture->Edit<Color32>().begin());
}

std::optional<Vector2> StackingLayer::AddButterCream(const Ref<SceneObject>& hitObject, Vector3 hitPoint,
                                                     std::optional<Vector2> previousPosition) {
    const Ref<StackingButterCreamLayer> surface = hitObject->GetComponent<StackingButterCreamLayer>();
    if (!surface || nativeCurrentShape.empty()) return {};
    surface->EnableParticles(hitPoint);
    const Vector2 to = GetTextureCoordinatesFromNormalized(surface->GetNormalizedDrawPoint(hitPoint));
    const int filledBefore = filledCount;
    // Without a previous point the stroke starts and ends at the hit, leaving a single dab. The
    // caller passes the returned point back in to continue the line.
    DrawBrush(previousPosition.value_or(to), to);
    // The counts are whole numbers, so one more filled cell is enough to refresh the texture.
    if (float(filledCount - filledBefore) >= GRID_TOLERANCE) UpdateTexture();
    return to;
}

// Changes only the grid and the count; the texture stays as it was until UpdateTexture.
void StackingLayer::DrawBrush(Vector2 from, Vector2 to) {
    filledCount += ButtercreamBrushJob{.currentShape = nativeCurrentShape,
                                       .gridSize = gridSize,
                                       .maxApplicationFraction = stackingGameConfig->ButterCreamApplicationLimit(),
                                       .from = from,
                                       .to = to,
                                       .brushSize = stackingGameConfig->ButterCreamBrushSize(),
                                       .brushFadeStartFraction = stackingGameConfig->ButterCreamBrushFadeFraction()}
                       .Run();
}

// With 90 of 120 cells filled this is 0.75. A layer without buttercream gives 1 and so offers its
// largest drop target.
float StackingLayer::FillPercentage() const {
    if (!layerConfig.applyButterCream || !butterCreamLayer) return 1;
    return gridMaxCount > 0 ? float(filledCount) / float(gridMaxCount) : 0;
}

}
