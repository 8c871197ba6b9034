#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "game/minigames/painting/cutting/CCL.h"
#include "game/minigames/painting/cutting/ShapeCuttingConfig.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class MeshCollider;
class ParticleSystem;
class RawImage;
class RectTransform;
}

namespace Corvane::Project {

class ShapeCuttingTextureSlot;

/// How a stroke meets the sheet's sides. `RepeatXCoordinates` wraps it round, as on the side of a cake.
enum class DrawBehaviour { Standard, RepeatXCoordinates };

/// A pixel of the sheet stands while its red byte is above this.
inline constexpr int ShapeCuttingStandingRed = 127;

/// One island of standing pixels, measured.
struct IslandScoreResult {
    int islandLabel = 0;
    float edgeTouchFraction = 0;
    Bounds bounds;
    int pixelCount = 0;
};

/// Erases a soft brush along one segment, in blocks of 32 pixels on the workers. Lengths are in pixels.
struct ShapeCuttingDrawBrushJob {
    static constexpr int GroupSize = 32;

    /// Gives the number of pixels that stopped standing.
    int Run() const;
    /// One block, by its index.
    int Execute(int block) const;

    int gridWidth = 0, gridHeight = 0;
    bool repeatXCoordinates = false;
    int xJobs = 0, yJobs = 0;
    Vector2 from, to;
    float brushSize = 0, brushFadeStartFraction = 0;
    std::span<Color32> currentShape;
};

/// The texture of a sheet, and the copy of a grid into it.
namespace TargetTextureFactory {
Ref<Texture> Create(int width, int height);
}
namespace TargetTextureUpdater {
void UpdateTexture(Texture& texture, std::span<const Color32> grid);
/// Row by row, reading `gridWidth` pixels a row.
void UpdateTexture(Texture& texture, std::span<const Color32> pixelStates, int gridWidth);
}

/// A sheet that the finger cuts: a grid of pixels, each standing or cut away, shown through a texture. While drawing is
/// enabled each held frame erases a soft brush from the last touch to this one; lifting the finger lets the pieces that
/// the cut set loose fall away, as far as the config allows.
class ShapeCuttingDrawAreaBase : public Component, public ICCLProvider {
public:
    static void Reflect(TypeBuilder<ShapeCuttingDrawAreaBase>& type);

    static constexpr int ERASED_PIXEL_COUNT_MIN_FOR_PARTICLE_FEEDBACK = 1;

    int GridWidth() const override { return xSize; }
    int GridHeight() const override { return ySize; }
    /// False outside the sheet.
    bool GetGridValue(int x, int y) const override;

    /// Sizes the sheet; once before the first step, and again to change the settings.
    void InitializeSurface(const ShapeCuttingConfig& config);
    /// A fresh sheet in the step's colour, shown on the slot too if there is one.
    virtual void InitializeStep(const ShapeCuttingStepConfig& config, Ref<ShapeCuttingTextureSlot> slot);
    void ResetSurface();
    /// Cuts the outline of a rectangle in sheet units, and lets what lies on the edge fall away.
    void PreCut(Rect rect);
    virtual void EnableDrawing();
    /// Also lets loose pieces fall.
    virtual void DisableDrawing();
    /// In pixels. Gives the number that stopped standing.
    int DrawBrush(Vector2 from, Vector2 to);
    /// Just beyond the flat sheet's nearest edge, when that is within a fingertip of the point.
    std::optional<Vector2> NearbyEdge(Vector2 point) const;
    /// Clears the islands that the config's rules remove; the largest always stays. True if any went.
    bool UpdateCuttingAlgorithm(bool forceEdgeDeletion);
    void UpdateTexture();
    const Ref<Texture>& GetTexture() const { return targetTexture; }
    Vector2 GetTextureCoordinatesFromNormalized(Vector2 point) const {
        return {point.x * float(xSize), point.y * float(ySize)};
    }
    /// The islands of standing pixels, scored as the island pass scores them.
    std::vector<IslandScoreResult> ScoreIslands(const CCL::Islands& islands) const;
    /// Makes the next island pass label the whole sheet rather than only where strokes have cut since the last.
    void ForgetIslands() { islandMap.valid = false; }

    /// Cut by strokes since the last reset; pre-cuts and fallen pieces don't count.
    float ErasedPixelCount() const { return float(erasedPixelCount); }
    int VisiblePixelCount() const { return visiblePixelCount; }
    std::span<const Color32> Pixels() const { return nativeCurrentShape; }
    CCL& GetCCL() { return *ccl; }
    const ShapeCuttingConfig& CurrentConfig() const { return currentConfig; }
    bool DrawingEnabled() const { return drawingEnabled; }
    virtual Ref<SceneObject> DrawingPlaneGameObject() const { return nullptr; }
    virtual TextureWrap TextureWrapMode() const = 0;

    /// After each frame that drew a segment, whether it cut or not, and after a pre-cut.
    SafeEvent<> DrawEvent;

protected:
    virtual void SetDrawingPlaneVisuals(const Ref<Texture>& texture, Color color) = 0;
    virtual bool CheckIfShouldBlockDrawing();
    /// The grid position under the pointer, and the world position if there is one.
    virtual bool RaycastCheckPosition(Vector2& textureCoordinates, std::optional<Vector3>& worldPosition) = 0;
    virtual bool TextureCoordinatesWithinRange(Vector2) const { return true; }
    /// The sheet's edges are where the player sees them, as on a flat sheet but not in a mesh's texture.
    virtual bool HasVisibleEdges() const { return false; }
    /// Where a grid position lies in the world, if this sheet can say.
    virtual std::optional<Vector3> WorldPositionOf(Vector2) const { return std::nullopt; }

    void OnUpdate() override;
    void OnDisable() override;

    std::optional<Vector2> previousPosition;

private:
    void StopLoopSounds();
    void UpdateParticles(std::optional<Vector3> worldPosition, int erased);
    /// A burst of crumbs where each island that fell lay.
    void DropCrumbs(const CCL::Islands& islands, std::span<const int> fallen);
    /// The islands that the config's rules remove, sparing the largest if every one qualifies.
    std::vector<int> IslandsToClear(std::span<const IslandScoreResult> scores, bool forceEdgeDeletion) const;
    /// Whether, by what the last pass found and what strokes have cut since, no island falls now. False also when
    /// that can't be told without labelling the whole sheet: no pass yet, or a cut may have split an island.
    bool NothingFallsByTheMap(bool forceEdgeDeletion);
    void RememberIslands(const CCL::Islands& islands, std::span<const int> cleared);
    /// Where strokes have made pixels stop standing since the last pass, in pixels, ends included.
    void MarkCut(Vector2 from, Vector2 to);

    bool updateParticlesColor = true;
    Ref<ParticleSystem> cuttingParticles;
    DrawBehaviour drawBehaviour = DrawBehaviour::Standard;
    AudioPlayable cuttingLoopSound, cuttingParticlesLoopSound;
    float cuttingLoopSoundStopDelay = 0.3f;

    int xSize = 0, ySize = 0;
    std::vector<Color32> nativeCurrentShape;
    ShapeCuttingConfig currentConfig;
    Ref<Texture> targetTexture;
    Ref<ShapeCuttingTextureSlot> targetSlot;
    int visiblePixelCount = 0, erasedPixelCount = 0;
    bool drawingEnabled = false, shouldBlockDrawingForThisInput = false;
    std::unique_ptr<CCL> ccl;
    std::shared_ptr<AudioPlayer> cuttingLoopSoundPlayer, cuttingParticlesLoopSoundPlayer;
    float cuttingLoopSoundStopTimer = 0;

    /// The islands as the last pass left them, so that a pass after a stroke labels only round the stroke: a cut
    /// can only split an island where it cut.
    struct IslandMap {
        struct Island {
            int pixelCount = 0, onEdge = 0;
            Vector2Int min, max;
            bool boundsStale = false;
        };
        /// A pixel's island, from 1; 0 where nothing stood.
        std::vector<int> labels;
        std::vector<Island> islands;
        Vector2Int cutMin, cutMax;
        bool cut = false, valid = false;
    } islandMap;
};

/// A flat sheet on a panel of the interface.
class ShapeCuttingDrawAreaUI : public ShapeCuttingDrawAreaBase {
public:
    static void Reflect(TypeBuilder<ShapeCuttingDrawAreaUI>& type);

    /// In sheet units.
    Vector2 GetNormalizedDrawPoint(Vector3 worldPosition) const;
    Vector2 GetDrawingPlaneSize() const { return cachedDrawingPlaneSize; }
    Ref<SceneObject> DrawingPlaneGameObject() const override;
    TextureWrap TextureWrapMode() const override { return TextureWrap::Clamp; }
    /// The place on the screen of a point in sheet units, for whoever acts like a finger.
    Vector2 ScreenPointOf(Vector2 normalized) const;

protected:
    void OnCreate() override;
    void SetDrawingPlaneVisuals(const Ref<Texture>& texture, Color color) override;
    bool CheckIfShouldBlockDrawing() override;
    bool RaycastCheckPosition(Vector2& textureCoordinates, std::optional<Vector3>& worldPosition) override;
    bool TextureCoordinatesWithinRange(Vector2 point) const override;
    bool HasVisibleEdges() const override { return true; }
    std::optional<Vector3> WorldPositionOf(Vector2 gridPoint) const override;

private:
    Ref<SceneObject> paddingArea;
    Ref<RawImage> plane;
    Ref<RectTransform> planeTransform;
    Vector2 cachedDrawingPlaneSize;
};

/// The texture of a mesh, addressed through one of its sets of texture coordinates.
class ShapeCuttingDrawAreaMesh : public ShapeCuttingDrawAreaBase {
public:
    static void Reflect(TypeBuilder<ShapeCuttingDrawAreaMesh>& type);

    TextureWrap TextureWrapMode() const override { return wrapMode; }
    void EnableDrawing() override;
    void DisableDrawing() override;
    const Ref<MeshCollider>& GetMeshCollider() const { return meshCollider; }

protected:
    void OnCreate() override;
    void SetDrawingPlaneVisuals(const Ref<Texture>&, Color) override {}
    bool CheckIfShouldBlockDrawing() override;
    bool RaycastCheckPosition(Vector2& textureCoordinates, std::optional<Vector3>& worldPosition) override;

    TextureWrap wrapMode = TextureWrap::Clamp;
    Ref<MeshCollider> meshCollider;
    /// From 1.
    int uvChannel = 2;

private:
    bool wasConvex = false;
};

}
