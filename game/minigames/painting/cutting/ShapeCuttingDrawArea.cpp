/*
 * Keeps a sheet as a grid of pixels whose red channel says how much still stands, and lets a
 * pointer cut it away. While a press is held, OnUpdate gets sheet coordinates from a subclass's
 * ray cast, erases along the segment from the last position and uploads the grid to the texture.
 * When the press ends, loose islands are looked for and dropped. The brush, the counters and the
 * island map all depend on that one grid, so code that erases standing pixels must also lower
 * visiblePixelCount and mark or rebuild the map. InitializeStep has to come before drawing, since
 * it fills the sheet.
 */
#include "game/minigames/painting/cutting/ShapeCuttingDrawArea.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include "engine/core/tasks/Jobs.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"
#include <array>

#include <numeric>

namespace Corvane::Project {
namespace {

// Red alone is read as the state of a pixel: 255 is uncut, and lower values come from the brush's
// soft rim.
constexpr Color32 Untouched{255, 0, 0, 0};
constexpr Color32 Gone{0, 0, 0, 0};
/// The pieces of a sheet that a press on it may hit: the interface's layer.
constexpr LayerMask ClipboardLayers = LayerMask::Of(Layers::UI);
constexpr const char* ClipboardTag = "Clipboard";
/// How near the edge, in brush radii, a cut that starts or ends there is taken to mean it.
constexpr float FingertipBrushes = 2.5f;

// The brush counts erased pixels by the same threshold, so visiblePixelCount and the islands agree
// on what is still there.
bool Stands(Color32 pixel) {
    return pixel.r >= ShapeCuttingStandingRed;
}

/// An island by its count, its pixels on the sheet's rim and the corners of its box.
IslandScoreResult Score(int key, int pixelCount, int onEdge, Vector2Int low, Vector2Int high) {
    IslandScoreResult score;
    score.islandLabel = key;
    score.pixelCount = pixelCount;
    score.bounds = Bounds::FromMinMax(Vector3(low, 0), Vector3(high, 0));
    const Vector3 half = score.bounds.Extents();
    // The floor of 1 matters for tiny islands. A single pixel has a box without extent, which
    // gives 0 - 4 = -4; raised to 1, a lone pixel on the rim scores 1 / 1 instead of a negative
    // share.
    const int perimeter = std::max(1, CeilToInt(4 * half.x + 4 * half.y) - 4);
    score.edgeTouchFraction = float(onEdge) / float(perimeter);
    return score;
}

float DistanceToSegment(Vector2 point, Vector2 from, Vector2 to) {
    const Vector2 along = to - from;
    const float squared = LengthSquared(along);
    // A finger that rests gives a segment of almost no length. It is treated as a dot, because
    // dividing by its squared length would blow up.
    if (squared < 0.001f) return Distance(point, from);
    const float t = std::clamp(Dot(point - from, along) / squared, 0.0f, 1.0f);
    return Distance(from + along * t, point);
}

}

// The brush

int ShapeCuttingDrawBrushJob::Run() const {
    // Each block writes its own count here and touches only its own pixels of the sheet, so the
    // blocks can run in parallel without a lock. The counts are added up once all are done.
    std::vector<int> erasedPixels(size_t(xJobs) * size_t(yJobs));
    ParallelFor(int(erasedPixels.size()), [&](int block) { erasedPixels[size_t(block)] = Execute(block); }, 2);
    return std::reduce(erasedPixels.begin(), erasedPixels.end());
}

int ShapeCuttingDrawBrushJob::Execute(int block) const {
    const int row = block / xJobs, column = block % xJobs;
    const float fadeStart = brushFadeStartFraction * brushSize;
    const float width = float(gridWidth);
    // A block that lies beyond the brush's reach of the segment's box, and of its copies past the seam, keeps every
    // pixel.
    const Vector2 low = glm::min(from, to) - brushSize, high = glm::max(from, to) + brushSize;
    // The corner pixels of the block, both inclusive. The last column or row of blocks may stick
    // out past the sheet, which the loops below cut off with their min.
    const Vector2 first(column * GroupSize, row * GroupSize), last = first + float(GroupSize - 1);
    const auto reaches = [&](float shift) {
        return last.x >= low.x + shift && first.x <= high.x + shift && last.y >= low.y && first.y <= high.y;
    };
    // On a repeating sheet 256 wide, a segment from x = 250 to 262 also reaches the blocks at the
    // left, through its copy from -6 to 6. Without the two shifted tests those blocks would be
    // skipped and the cut would stop at the seam.
    if (!reaches(0) && !(repeatXCoordinates && (reaches(width) || reaches(-width)))) return 0;
    int erased = 0;
    for (int y = row * GroupSize; y < std::min((row + 1) * GroupSize, gridHeight); ++y) {
        for (int x = column * GroupSize; x < std::min((column + 1) * GroupSize, gridWidth); ++x) {
            const Vector2 point(x, y);
            float distance = DistanceToSegment(point, from, to);
            // Round a cake the segment may lie partly past the seam, and then it also covers the other side.
            if (repeatXCoordinates) {
                const Vector2 shift(width, 0);
                distance = std::min({distance, DistanceToSegment(point, from + shift, to + shift),
                                     DistanceToSegment(point, from - shift, to - shift)});
            }
            // Written as a negation so that a distance that is not a number skips the pixel too.
            if (!(distance <= brushSize)) continue;
            // With a radius of 5.5 and a fade start of 0.7, the cut is full up to 3.85 pixels. At
            // 4.675 the value is 0.825 / 1.65 * 255 = 127.5, stored as 127, and at 5.5 it is 255,
            // which changes nothing.
            const float value = distance < fadeStart ? 0 : (distance - fadeStart) / (brushSize - fadeStart) * 255;
            const uint8_t brush = uint8_t(std::clamp(int(value), 0, 255));
            Color32& pixel = currentShape[size_t(x) + size_t(y) * size_t(gridWidth)];
            const uint8_t old = pixel.r;
            // Taking the minimum means that a later stroke's soft rim can't restore what an
            // earlier one has cut, and that going over the same place twice doesn't deepen the
            // fade.
            pixel = {std::min(old, brush), 0, 0, 0};
            // Counts a pixel only when it crosses the threshold, so it is counted once however
            // often the brush returns. A pixel that merely fades but still stands adds nothing.
            erased += old >= ShapeCuttingStandingRed && brush < ShapeCuttingStandingRed;
        }
    }
    return erased;
}

// The texture

Ref<Texture> TargetTextureFactory::Create(int width, int height) {
    const Ref<Texture> texture = MakeAsset<Texture>(Vector2Int(width, height));
    texture->SetAssetName("Target Texture ShapeCutting");
    texture->wrap = TextureWrap::Repeat;
    return texture;
}

// Copies only when the pixel counts match; otherwise it logs an error and leaves the texture's
// pixels as they were.
void TargetTextureUpdater::UpdateTexture(Texture& texture, std::span<const Color32> grid) {
    const std::span<Color32> pixels = texture.Edit<Color32>();
    if (pixels.size() != grid.size())
        return Log::Error("A sheet of {} pixels doesn't fit a texture of {}", grid.size(), pixels.size());
    std::ranges::copy(grid, pixels.begin());
}

// The grid's row length is given apart from the texture's, so a narrower texture takes the left
// part of each row. With a grid 8 wide and a texture 4 wide, the pixel at x = 1, y = 2 comes from
// index 2 * 8 + 1 = 17. Pixels whose source lies past the end of the grid keep their old value.
void TargetTextureUpdater::UpdateTexture(Texture& texture, std::span<const Color32> pixelStates, int gridWidth) {
    const std::span<Color32> pixels = texture.Edit<Color32>();
    const int width = texture.Width();
    for (int i = 0; i < texture.Height(); ++i) {
        for (int j = 0; j < width; ++j) {
            const size_t from = size_t(i) * size_t(gridWidth) + size_t(j);
            if (from < pixelStates.size()) pixels[size_t(i) * size_t(width) + size_t(j)] = pixelStates[from];
        }
    }
}

// The sheet

void ShapeCuttingDrawAreaBase::Reflect(TypeBuilder<ShapeCuttingDrawAreaBase>& type) {
    using Self = ShapeCuttingDrawAreaBase;
    type.Base<Component>()
        .Field("updateParticlesColor", &Self::updateParticlesColor)
        .Field("cuttingParticles", &Self::cuttingParticles)
        .Field("drawBehaviour", &Self::drawBehaviour)
        .Field("cuttingLoopSound", &Self::cuttingLoopSound)
        .Field("cuttingParticlesLoopSound", &Self::cuttingParticlesLoopSound)
        .Field("cuttingLoopSoundStopDelay", &Self::cuttingLoopSoundStopDelay);
}

// Outside the sheet the answer is false rather than a read past the array.
bool ShapeCuttingDrawAreaBase::GetGridValue(int x, int y) const {
    if (x < 0 || y < 0 || x >= xSize || y >= ySize) return false;
    return Stands(nativeCurrentShape[size_t(x) + size_t(y) * size_t(xSize)]);
}

// Sets the size and leaves every pixel Gone, so a stroke made before InitializeStep finds nothing
// to erase. Sides are held between 1 and Image::MaxSide, which keeps later divisions by the width
// or the area away from zero.
void ShapeCuttingDrawAreaBase::InitializeSurface(const ShapeCuttingConfig& config) {
    currentConfig = config;
    const Vector2Int size = glm::clamp(config.SheetSize(), 1, Image::MaxSide);
    if (size != config.SheetSize()) Log::Warning("A sheet of {} pixels is made {}", config.SheetSize(), size);
    xSize = size.x;
    ySize = size.y;
    nativeCurrentShape.assign(size_t(xSize) * size_t(ySize), Gone);
    erasedPixelCount = 0;
    visiblePixelCount = xSize * ySize;
    // It keeps a pointer to this area and reads the grid anew at each Find, so refilling the grid
    // needs no new CCL.
    ccl = std::make_unique<CCL>(*this);
    // The old labels belong to a grid of the former size and can't be indexed with the new one.
    islandMap = {};
}

// Starts a fresh sheet on the same surface. The order counts: ResetSurface uploads into the
// texture made just before it, and the cut made beforehand comes last, because the reset would
// fill it in again.
void ShapeCuttingDrawAreaBase::InitializeStep(const ShapeCuttingStepConfig& config, Ref<ShapeCuttingTextureSlot> slot) {
    if (nativeCurrentShape.empty()) InitializeSurface(currentConfig);
    // A new texture for each step, so that cutting this sheet doesn't write into the picture of
    // the one before.
    targetTexture = TargetTextureFactory::Create(xSize, ySize);
    SetDrawingPlaneVisuals(targetTexture, config.MaterialColor());
    if (cuttingParticles && updateParticlesColor) cuttingParticles->startColor = config.MaterialColor();
    ResetSurface();
    targetSlot = std::move(slot);
    if (targetSlot) targetSlot->ApplyTexture(targetTexture, config.MaterialColor());
    if (config.PreCutFondant()) PreCut(config.PreCutNormalizedRect());
}

void ShapeCuttingDrawAreaBase::ResetSurface() {
    std::ranges::fill(nativeCurrentShape, Untouched);
    // Makes the next UpdateCuttingAlgorithm label the whole sheet, since the remembered islands
    // describe the sheet before the refill.
    islandMap.valid = false;
    erasedPixelCount = 0;
    visiblePixelCount = xSize * ySize;
    UpdateTexture();
}

// Cuts only the outline of the rectangle; what lies inside goes only if the island rules pick it.
// The strokes lower visiblePixelCount through DrawBrush, but their pixels aren't added to
// erasedPixelCount, which OnUpdate raises for the player's own strokes.
void ShapeCuttingDrawAreaBase::PreCut(Rect rect) {
    const std::array<Vector2, 4> corners{
        GetTextureCoordinatesFromNormalized({rect.x, rect.y}),
        GetTextureCoordinatesFromNormalized({rect.x + rect.width, rect.y}),
        GetTextureCoordinatesFromNormalized({rect.x + rect.width, rect.y + rect.height}),
        GetTextureCoordinatesFromNormalized({rect.x, rect.y + rect.height}),
    };
    // The remainder closes the outline: the fourth stroke runs from corner 3 back to corner 0.
    for (size_t i = 0; i < corners.size(); ++i) DrawBrush(corners[i], corners[(i + 1) % corners.size()]);
    UpdateTexture();
    DrawEvent.Dispatch();
    UpdateCuttingAlgorithm(true);
}

void ShapeCuttingDrawAreaBase::EnableDrawing() {
    drawingEnabled = true;
    // Without this the first cut would be joined by a straight line to wherever the last stroke
    // ended.
    previousPosition.reset();
}

void ShapeCuttingDrawAreaBase::DisableDrawing() {
    drawingEnabled = false;
    previousPosition.reset();
    // A time-out can end the step under a finger that is still cutting.
    StopLoopSounds();
    UpdateParticles({}, 0);
    // OnUpdate stops handling releases once drawing is off, so pieces already cut loose have to be
    // dropped here.
    UpdateCuttingAlgorithm(false);
}

// Erases along a segment in pixel coordinates and returns how many pixels stopped standing. It
// lowers visiblePixelCount itself, but leaves erasedPixelCount, the texture and the search for
// islands to the caller, so several strokes can share one upload.
int ShapeCuttingDrawAreaBase::DrawBrush(Vector2 from, Vector2 to) {
    if (nativeCurrentShape.empty() || !IsFinite(from) || !IsFinite(to)) return 0;
    // The block counts are rounded up so that a partial block at the right or top is still
    // visited. With a GroupSize of 8, say, a sheet 250 wide would need (250 + 7) / 8 = 32 blocks,
    // the last one 2 pixels wide.
    const int erased =
        ShapeCuttingDrawBrushJob{
            .gridWidth = xSize,
            .gridHeight = ySize,
            .repeatXCoordinates = drawBehaviour == DrawBehaviour::RepeatXCoordinates,
            .xJobs = (xSize + ShapeCuttingDrawBrushJob::GroupSize - 1) / ShapeCuttingDrawBrushJob::GroupSize,
            .yJobs = (ySize + ShapeCuttingDrawBrushJob::GroupSize - 1) / ShapeCuttingDrawBrushJob::GroupSize,
            .from = from,
            .to = to,
            .brushSize = currentConfig.BrushSize(),
            .brushFadeStartFraction = currentConfig.BrushFadeStartFraction(),
            .currentShape = nativeCurrentShape,
        }
            .Run();
    visiblePixelCount -= erased;
    // If no pixel stopped standing, the islands are as they were and the map needs no check.
    if (erased > 0) MarkCut(from, to);
    return erased;
}

// Expects each island to have at least one cell, as its box starts from the first. A corner pixel
// lies on two sides of the sheet but counts once in onEdge.
std::vector<IslandScoreResult> ShapeCuttingDrawAreaBase::ScoreIslands(const CCL::Islands& islands) const {
    std::vector<IslandScoreResult> scores;
    for (const int key : islands.keys) {
        const CCL::Island& cells = islands[key];
        Vector2Int low = cells.front(), high = cells.front();
        int onEdge = 0;
        for (const Vector2Int cell : cells) {
            low = glm::min(low, cell);
            high = glm::max(high, cell);
            onEdge += cell.x == 0 || cell.y == 0 || cell.x == xSize - 1 || cell.y == ySize - 1;
        }
        scores.push_back(Score(key, int(cells.size()), onEdge, low, high));
    }
    return scores;
}

// Picks the islands that fall, by size and then by contact with the edge. It needs at least one
// score, because the largest is looked up when all are candidates; both callers settle the case of
// one island or none beforehand.
std::vector<int> ShapeCuttingDrawAreaBase::IslandsToClear(std::span<const IslandScoreResult> scores,
                                                          bool forceEdgeDeletion) const {
    std::vector<int> candidates;
    const float sheet = float(xSize) * float(ySize);
    if (currentConfig.UseSmallIslandDeletion()) {
        for (const IslandScoreResult& score : scores) {
            // On a sheet of 256 by 256 with a fraction of 0.05, the limit is 3276.8, so an island
            // of 3276 pixels falls and one of 3277 stays.
            if (currentConfig.AreaDeletionFraction() >= float(score.pixelCount) / sheet)
                candidates.push_back(score.islandLabel);
        }
    }
    if (forceEdgeDeletion || currentConfig.UseEdgeIslandDeletion()) {
        for (const IslandScoreResult& score : scores) {
            // An island already chosen for its size must not be listed twice, or the comparison of
            // counts below would be off.
            if (std::ranges::count(candidates, score.islandLabel) == 0 &&
                score.edgeTouchFraction >= currentConfig.EdgeCutFraction())
                candidates.push_back(score.islandLabel);
        }
    }
    // Something must be left of the sheet. If islands of 40000 and 3000 pixels both qualify, the
    // larger is taken off the list and only the smaller falls.
    if (candidates.size() == scores.size()) {
        const auto largest = std::ranges::max_element(scores, [](const auto& a, const auto& b) {
            return a.pixelCount < b.pixelCount; // the first of equals stays the largest
        });
        std::erase(candidates, largest->islandLabel);
    }
    return candidates;
}

// Drops the loose islands and returns whether any fell. The cheap check against the map comes
// first; only if that can't rule out a fall is the whole sheet labelled.
bool ShapeCuttingDrawAreaBase::UpdateCuttingAlgorithm(bool forceEdgeDeletion) {
    if ((!currentConfig.UseSmallIslandDeletion() && !currentConfig.UseEdgeIslandDeletion()) || !ccl) return false;
    if (NothingFallsByTheMap(forceEdgeDeletion)) return false;
    const CCL::Islands islands = ccl->Find();
    const std::vector<int> candidates =
        islands.size() <= 1 ? std::vector<int>{} : IslandsToClear(ScoreIslands(islands), forceEdgeDeletion);
    for (const int key : candidates) {
        for (const Vector2Int cell : islands[key]) {
            Color32& pixel = nativeCurrentShape[size_t(cell.x) + size_t(cell.y) * size_t(xSize)];
            visiblePixelCount -= Stands(pixel);
            pixel = Gone;
        }
    }
    // Done even when nothing fell, so that the next call can again start from the map.
    RememberIslands(islands, candidates);
    if (!candidates.empty()) {
        UpdateTexture();
        DropCrumbs(islands, candidates);
    }
    return !candidates.empty();
}

// Widens the box of pixels that may have changed since the map was made. Without a valid map there
// is nothing to update, because the next labelling reads the whole sheet anyway.
void ShapeCuttingDrawAreaBase::MarkCut(Vector2 from, Vector2 to) {
    if (!islandMap.valid) return;
    // One pixel more than the radius. With a radius of 5.5, a stroke from (100, 50) to (110, 50)
    // marks the box from (93, 43) to (117, 57).
    const float reach = currentConfig.BrushSize() + 1;
    Vector2Int low = glm::max(Vector2Int(glm::floor(glm::min(from, to) - reach)), Vector2Int(0));
    Vector2Int high = glm::min(Vector2Int(glm::ceil(glm::max(from, to) + reach)), Vector2Int(xSize, ySize) - 1);
    // Past the seam the brush cuts the other side too.
    if (drawBehaviour == DrawBehaviour::RepeatXCoordinates &&
        (glm::min(from, to).x - reach < 0 || glm::max(from, to).x + reach > float(xSize - 1))) {
        low.x = 0;
        high.x = xSize - 1;
    }
    if (low.x > high.x || low.y > high.y) return;
    // Strokes made before the next check are joined into one box. It may also cover untouched
    // pixels between them, which costs time but doesn't change the result.
    islandMap.cutMin = islandMap.cut ? glm::min(islandMap.cutMin, low) : low;
    islandMap.cutMax = islandMap.cut ? glm::max(islandMap.cutMax, high) : high;
    islandMap.cut = true;
}

namespace {

/// A rectangle of a sheet, labelled on its own.
struct SheetWindow final : ICCLProvider {
    // Keeps a reference to the sheet, so it must not outlive it. Cells found through it count from
    // origin, which has to be added back before they are used on the sheet.
    SheetWindow(const ShapeCuttingDrawAreaBase& sheet, Vector2Int origin, Vector2Int size)
        : sheet(sheet), origin(origin), size(size) {}
    int GridWidth() const override { return size.x; }
    int GridHeight() const override { return size.y; }
    bool GetGridValue(int x, int y) const override { return sheet.GetGridValue(origin.x + x, origin.y + y); }

    const ShapeCuttingDrawAreaBase& sheet;
    Vector2Int origin, size;
};

}

// Returns true only when the remembered islands prove that no piece would fall. False means either
// that one would or that the map can't tell, and the caller then labels the whole sheet.
bool ShapeCuttingDrawAreaBase::NothingFallsByTheMap(bool forceEdgeDeletion) {
    IslandMap& map = islandMap;
    if (!map.valid) return false;
    if (map.cut) {
        // Every path between two pixels of an island that ran through the cut enters and leaves it through the ring
        // round it. So while each island's standing pixels in the cut and its ring still hang together there, the
        // island is whole.
        const Vector2Int low = glm::max(map.cutMin - 1, Vector2Int(0));
        const Vector2Int high = glm::min(map.cutMax + 1, Vector2Int(xSize, ySize) - 1);
        SheetWindow window(*this, low, high - low + 1);
        const CCL::Islands parts = CCL(window).Find();
        std::vector<bool> met(map.islands.size());
        for (const CCL::Island& part : parts.cells) {
            const Vector2Int cell = low + part.front();
            // The labels still date from before the cut, but a part's first cell stands, so the
            // label under it is still the right one.
            const int label = map.labels[size_t(cell.x) + size_t(cell.y) * size_t(xSize)];
            // A part whose label was already met means that its island is in two pieces within the
            // window. They may still join outside it, but the map can't show that, so it is given
            // up. For example, a cut across island 1 leaves two parts with label 1, and the second
            // finds met[0] set.
            if (label == 0 || met[size_t(label - 1)]) {
                map.valid = false;
                return false;
            }
            met[size_t(label - 1)] = true;
        }
        // The labels change only now, after every part has passed. The ring is left out, as its
        // pixels were not cut.
        for (int y = map.cutMin.y; y <= map.cutMax.y; ++y) {
            for (int x = map.cutMin.x; x <= map.cutMax.x; ++x) {
                int& label = map.labels[size_t(x) + size_t(y) * size_t(xSize)];
                if (label == 0 || GetGridValue(x, y)) continue;
                IslandMap::Island& island = map.islands[size_t(label - 1)];
                --island.pixelCount;
                island.onEdge -= x == 0 || y == 0 || x == xSize - 1 || y == ySize - 1;
                // Only a pixel on a side of the island's box can make that box shrink; losing one
                // from the middle leaves it as it was.
                island.boundsStale |= x == island.min.x || y == island.min.y || x == island.max.x || y == island.max.y;
                label = 0;
            }
        }
        map.cut = false;
        for (size_t i = 0; i < map.islands.size(); ++i) {
            IslandMap::Island& island = map.islands[i];
            // An island cut away entirely keeps its place with a count of 0, because labels are
            // positions in this list and removing it would shift the others.
            if (!island.boundsStale || island.pixelCount == 0) continue;
            // An island can only have shrunk, so searching its old box is enough. The new box
            // starts inside out, with min at the old max, and the first pixel found sets both
            // corners.
            const Vector2Int from = island.min, to = island.max;
            island.min = to;
            island.max = from;
            for (int y = from.y; y <= to.y; ++y) {
                for (int x = from.x; x <= to.x; ++x) {
                    if (map.labels[size_t(x) + size_t(y) * size_t(xSize)] != int(i) + 1) continue;
                    island.min = glm::min(island.min, Vector2Int(x, y));
                    island.max = glm::max(island.max, Vector2Int(x, y));
                }
            }
            island.boundsStale = false;
        }
    }
    // The labels here are the map's own numbers, not the keys of a CCL result. That is enough, as
    // only whether the list of falling islands is empty is used.
    std::vector<IslandScoreResult> scores;
    for (size_t i = 0; i < map.islands.size(); ++i) {
        const IslandMap::Island& island = map.islands[i];
        if (island.pixelCount > 0)
            scores.push_back(Score(int(i) + 1, island.pixelCount, island.onEdge, island.min, island.max));
    }
    // Which of equals is the largest depends on the order of their first pixels, which the map doesn't keep; but
    // that matters only when something falls, and then the whole sheet is labelled anyway.
    return scores.size() <= 1 || IslandsToClear(scores, forceEdgeDeletion).empty();
}

// Rebuilds the map from a full labelling, without the islands just cleared. Label 0 means no
// island, and the others are numbered from 1 without gaps: if the second of three islands fell,
// the third gets label 2.
void ShapeCuttingDrawAreaBase::RememberIslands(const CCL::Islands& islands, std::span<const int> cleared) {
    IslandMap& map = islandMap;
    map.labels.assign(nativeCurrentShape.size(), 0);
    map.islands.clear();
    for (size_t i = 0; i < islands.size(); ++i) {
        if (std::ranges::count(cleared, islands.keys[i]) != 0) continue;
        const CCL::Island& cells = islands.cells[i];
        IslandMap::Island& island = map.islands.emplace_back();
        island.min = island.max = cells.front();
        for (const Vector2Int cell : cells) {
            map.labels[size_t(cell.x) + size_t(cell.y) * size_t(xSize)] = int(map.islands.size());
            island.min = glm::min(island.min, cell);
            island.max = glm::max(island.max, cell);
            island.onEdge += cell.x == 0 || cell.y == 0 || cell.x == xSize - 1 || cell.y == ySize - 1;
        }
        island.pixelCount = int(cells.size());
    }
    map.cut = false;
    map.valid = true;
}

// Uses the one particle system for all fallen pieces by moving it to each in turn and emitting
// there, then puts it back where it was.
void ShapeCuttingDrawAreaBase::DropCrumbs(const CCL::Islands& islands, std::span<const int> fallen) {
    if (!cuttingParticles) return;
    const Vector3 rest = cuttingParticles->Owner()->Position();
    for (const int key : fallen) {
        const CCL::Island& cells = islands[key];
        Vector2 sum(0);
        for (const Vector2Int cell : cells) sum += Vector2(cell);
        // The mean of the cells is the middle of the piece; the half pixel moves it from a cell's
        // corner to its centre.
        const std::optional<Vector3> at = WorldPositionOf(sum / float(cells.size()) + Vector2(0.5f));
        if (!at) continue;
        cuttingParticles->Owner()->SetPosition(*at);
        // A sliver sheds a few crumbs, a whole corner a shower.
        cuttingParticles->Emit(std::clamp(int(cells.size()) / 60, 4, 28));
    }
    cuttingParticles->Owner()->SetPosition(rest);
}

void ShapeCuttingDrawAreaBase::UpdateTexture() {
    if (targetTexture) TargetTextureUpdater::UpdateTexture(*targetTexture, nativeCurrentShape);
}

bool ShapeCuttingDrawAreaBase::CheckIfShouldBlockDrawing() {
    return RaycastHelper::RaycastIsBlockedByUI(LayerMask::Of(0, 2), Input::PointerPosition(), false);
}

// Runs the stroke frame by frame. previousPosition is the thread between frames: while it is set,
// the next cut goes on from there, and whatever interrupts the stroke clears it so that the cut
// doesn't jump across the gap.
void ShapeCuttingDrawAreaBase::OnUpdate() {
    if (!drawingEnabled) {
        previousPosition.reset();
        return StopLoopSounds();
    }
    if (Input::PointerReleased()) {
        UpdateParticles({}, 0);
        // A cut that ends a fingertip short of the edge goes through to it.
        if (previousPosition && TextureCoordinatesWithinRange(*previousPosition)) {
            if (const std::optional<Vector2> edge = NearbyEdge(*previousPosition)) {
                erasedPixelCount += DrawBrush(*previousPosition, *edge);
                UpdateTexture();
                DrawEvent.Dispatch();
            }
        }
        // Islands are looked for when the finger lifts, not during the stroke.
        UpdateCuttingAlgorithm(false);
        StopLoopSounds();
        shouldBlockDrawingForThisInput = false;
    }
    if (!Input::PointerHeld()) {
        previousPosition.reset();
        shouldBlockDrawingForThisInput = false;
        return StopLoopSounds();
    }
    if (shouldBlockDrawingForThisInput) {
        previousPosition.reset();
        return StopLoopSounds();
    }
    if (Input::PointerPressed()) {
        // The frame of the press only decides whether the whole press is ignored; cutting begins
        // with the next frame. The answer holds until the pointer is released.
        shouldBlockDrawingForThisInput = CheckIfShouldBlockDrawing();
        return;
    }
    Vector2 at;
    std::optional<Vector3> worldPosition;
    if (!RaycastCheckPosition(at, worldPosition) || !IsFinite(at)) {
        previousPosition.reset();
        return StopLoopSounds();
    }
    // Off the sheet but within its padding, the stroke is followed: where it crosses onto the sheet, the cut starts at
    // the edge.
    const bool isOnSheet = TextureCoordinatesWithinRange(at);
    if (!isOnSheet && !previousPosition) {
        previousPosition = at;
        return StopLoopSounds();
    }

    // A stroke's first cut starts at a nearby edge if there is one, otherwise at the pointer
    // itself.
    Vector2 from = previousPosition.value_or(NearbyEdge(at).value_or(at)), to = at;
    const float width = float(xSize);
    // A jump of more than three quarters of the width is taken as a crossing of the seam. On a
    // sheet 256 wide, going from x = 250 to 6 is cut as 250 to 262; without this the brush would
    // run back across the whole sheet.
    if (previousPosition && drawBehaviour == DrawBehaviour::RepeatXCoordinates &&
        std::abs((from.x - at.x) / width) > 0.75f)
        to.x = from.x - at.x > 0 ? at.x + width : at.x - width;
    const int erased = DrawBrush(from, to);

    if (erased > 0) {
        if (!cuttingLoopSoundPlayer) cuttingLoopSoundPlayer = cuttingLoopSound.Play(Owner());
        if (cuttingParticles && !cuttingParticlesLoopSoundPlayer)
            cuttingParticlesLoopSoundPlayer = cuttingParticlesLoopSound.Play(Owner());
        // Each frame that erases something refills the timer, and only frames that erase nothing
        // run it down, so a short pause doesn't break the sound off.
        cuttingLoopSoundStopTimer = cuttingLoopSoundStopDelay;
    } else if ((cuttingLoopSoundStopTimer -= Time::Delta()) <= 0 && cuttingLoopSoundPlayer) {
        StopLoopSounds();
    }
    erasedPixelCount += erased;
    UpdateParticles(worldPosition, erased);
    UpdateTexture();
    DrawEvent.Dispatch();
    // Kept on the sheet, so that a stroke that crossed the seam goes on cutting from the other side.
    if (drawBehaviour == DrawBehaviour::RepeatXCoordinates) to.x -= std::floor(to.x / width) * width;
    previousPosition = to;
}

std::optional<Vector2> ShapeCuttingDrawAreaBase::NearbyEdge(Vector2 point) const {
    if (!HasVisibleEdges() || drawBehaviour != DrawBehaviour::Standard || xSize <= 0 || ySize <= 0) return std::nullopt;
    // Just past the edge, so that the brush takes its last row too.
    const float width = float(xSize), height = float(ySize);
    const std::array<Vector2, 4> edges = {Vector2(-1, point.y), Vector2(width + 1, point.y), Vector2(point.x, -1),
                                          Vector2(point.x, height + 1)};
    const Vector2 nearest =
        *std::ranges::min_element(edges, [&](Vector2 a, Vector2 b) { return Distance(a, point) < Distance(b, point); });
    const float reach = FingertipBrushes * currentConfig.BrushSize();
    return Distance(nearest, point) <= reach ? std::optional(nearest) : std::nullopt;
}

// Without a position, or with too few erased pixels, the emission stops. Play and Stop are called
// only when the state has to change, not on every frame of a stroke.
void ShapeCuttingDrawAreaBase::UpdateParticles(std::optional<Vector3> worldPosition, int erased) {
    if (!cuttingParticles) return;
    if (worldPosition) cuttingParticles->Owner()->SetPosition(*worldPosition);
    const bool cutting = worldPosition && erased >= ERASED_PIXEL_COUNT_MIN_FOR_PARTICLE_FEEDBACK;
    if (cutting && !cuttingParticles->IsEmitting())
        cuttingParticles->Play();
    else if (!cutting && cuttingParticles->IsEmitting())
        cuttingParticles->Stop();
}

void ShapeCuttingDrawAreaBase::StopLoopSounds() {
    // The players are emptied as they are stopped, because OnUpdate takes an empty player as the
    // sign to start the sound again.
    AudioPlayerExtensions::Stop(std::exchange(cuttingLoopSoundPlayer, nullptr));
    AudioPlayerExtensions::Stop(std::exchange(cuttingParticlesLoopSoundPlayer, nullptr));
}

void ShapeCuttingDrawAreaBase::OnDisable() {
    StopLoopSounds();
}

// On a panel

void ShapeCuttingDrawAreaUI::Reflect(TypeBuilder<ShapeCuttingDrawAreaUI>& type) {
    type.Base<ShapeCuttingDrawAreaBase>()
        .Field("paddingArea", &ShapeCuttingDrawAreaUI::paddingArea)
        .Field("plane", &ShapeCuttingDrawAreaUI::plane)
        .Required()
        .Field("planeTransform", &ShapeCuttingDrawAreaUI::planeTransform)
        .Required();
}

void ShapeCuttingDrawAreaUI::OnCreate() {
    // GetNormalizedDrawPoint and WorldPositionOf both work with this size, so a later change of
    // the plane's size isn't followed by either.
    cachedDrawingPlaneSize = planeTransform->Size();
    planeTransform->SetSize(cachedDrawingPlaneSize);
}

Ref<SceneObject> ShapeCuttingDrawAreaUI::DrawingPlaneGameObject() const {
    return plane ? plane->Owner() : nullptr;
}

void ShapeCuttingDrawAreaUI::SetDrawingPlaneVisuals(const Ref<Texture>& texture, Color color) {
    plane->texture = texture;
    plane->SetColor(color);
}

// Drops the point onto the plane along its normal, then measures it from the lower corner, with
// the local origin taken as the middle. On a plane of 400 by 200, local (100, -50) becomes (0.75,
// 0.25). The result isn't clamped: values below 0 or above 1 tell the caller that the pointer is
// off the sheet.
Vector2 ShapeCuttingDrawAreaUI::GetNormalizedDrawPoint(Vector3 worldPosition) const {
    const Ref<SceneObject> object = plane->Owner();
    const Vector3 normal = object->Forward();
    const Vector3 onPlane = worldPosition - normal * Dot(worldPosition - object->Position(), normal);
    const Vector3 local = object->InverseTransformPoint(onPlane);
    const Vector2 size = glm::max(cachedDrawingPlaneSize, Vector2(1e-6f));
    return {(local.x + size.x / 2) / size.x, (local.y + size.y / 2) / size.y};
}

Vector2 ShapeCuttingDrawAreaUI::ScreenPointOf(Vector2 normalized) const {
    const Rect screen = planeTransform->ScreenRect();
    return screen.Min() + screen.Size() * normalized;
}

bool ShapeCuttingDrawAreaUI::RaycastCheckPosition(Vector2& textureCoordinates, std::optional<Vector3>& worldPosition) {
    textureCoordinates = {-1, -1};
    worldPosition.reset();
    const auto result = RaycastHelper::RaycastUnderCursor(LayerMask::All(), Input::PointerPosition(), false);
    if (!result || !DrawingPlaneGameObject()) return false;
    worldPosition = result->worldPosition;
    textureCoordinates = GetTextureCoordinatesFromNormalized(GetNormalizedDrawPoint(result->worldPosition));
    // The padding counts as a hit so that a stroke can be followed before it reaches the sheet. A
    // hit on another object ends the stroke.
    if (result->object == DrawingPlaneGameObject() || (paddingArea && result->object == paddingArea)) return true;
    previousPosition.reset();
    return false;
}

bool ShapeCuttingDrawAreaUI::TextureCoordinatesWithinRange(Vector2 point) const {
    // The edges themselves count as off the sheet.
    return point.x > 0 && point.x < float(GridWidth()) && point.y > 0 && point.y < float(GridHeight());
}

// The way back from GetNormalizedDrawPoint, using the same cached size: the middle of the grid
// lands on the plane's own origin.
std::optional<Vector3> ShapeCuttingDrawAreaUI::WorldPositionOf(Vector2 gridPoint) const {
    if (!plane || GridWidth() <= 0 || GridHeight() <= 0) return std::nullopt;
    const Vector2 normalized = gridPoint / Vector2(GridWidth(), GridHeight());
    return plane->Owner()->TransformPoint(Vector3((normalized - 0.5f) * cachedDrawingPlaneSize, 0));
}

// A hit alone doesn't block here, unlike in the base class; the object or one of its parents must
// carry ClipboardTag.
bool ShapeCuttingDrawAreaUI::CheckIfShouldBlockDrawing() {
    const auto result = RaycastHelper::GetUiBlockedResult(ClipboardLayers, Input::PointerPosition(), false);
    if (!result) return false;
    // The clipboard's tag may sit on any of the pieces it is drawn from.
    for (Ref<SceneObject> object = result->object; object; object = object->Parent()) {
        if (object->Tag() == ClipboardTag) return true;
    }
    return false;
}

// On a mesh

void ShapeCuttingDrawAreaMesh::Reflect(TypeBuilder<ShapeCuttingDrawAreaMesh>& type) {
    type.Base<ShapeCuttingDrawAreaBase>()
        .Field("wrapMode", &ShapeCuttingDrawAreaMesh::wrapMode)
        .Field("meshCollider", &ShapeCuttingDrawAreaMesh::meshCollider)
        .Field("uvChannel", &ShapeCuttingDrawAreaMesh::uvChannel);
}

void ShapeCuttingDrawAreaMesh::OnCreate() {
    if (!meshCollider) meshCollider = GetComponent<MeshCollider>();
    // Remembered so that DisableDrawing can restore the collider after EnableDrawing has made it
    // concave.
    if (meshCollider) wasConvex = meshCollider->convex;
}

void ShapeCuttingDrawAreaMesh::EnableDrawing() {
    ShapeCuttingDrawAreaBase::EnableDrawing();
    // The ray cast needs texture coordinates, which a convex collider doesn't give, so the
    // collider is concave while drawing is on.
    if (meshCollider) meshCollider->convex = false;
}

void ShapeCuttingDrawAreaMesh::DisableDrawing() {
    ShapeCuttingDrawAreaBase::DisableDrawing();
    if (meshCollider) meshCollider->convex = wasConvex;
}

bool ShapeCuttingDrawAreaMesh::CheckIfShouldBlockDrawing() {
    return RaycastHelper::RaycastIsBlockedByUI(LayerMask::All(), Input::PointerPosition(), false);
}

bool ShapeCuttingDrawAreaMesh::RaycastCheckPosition(Vector2& textureCoordinates,
                                                    std::optional<Vector3>& worldPosition) {
    textureCoordinates = {-1, -1};
    worldPosition.reset();
    const auto hit = RaycastHelper::PhysicsRaycastUnderCursor(LayerMask::All(), Input::PointerPosition(), false);
    if (!hit) return false;
    // Only a concave mesh gives texture coordinates; anything else is a miss, not a point at the corner.
    if (hit->collider != meshCollider || hit->triangle < 0) {
        previousPosition.reset();
        return false;
    }
    // uvChannel counts from 1, while the lookup counts from 0.
    const Vector2 uv = hit->TextureCoordinate(uvChannel - 1);
    if (!IsFinite(uv)) return false;
    worldPosition = hit->point;
    // Scales the coordinates to pixels: 0.5 across a sheet 512 wide is x = 256.
    textureCoordinates = uv * Vector2(GridWidth(), GridHeight());
    return true;
}

}
