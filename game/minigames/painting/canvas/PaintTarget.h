#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "framework/assets/NamedTemplates.h"
#include "game/minigames/painting/canvas/Brush.h"

namespace Corvane::Project {

enum class TextureSize {
    Texture32x32 = 32,
    Texture64x64 = 64,
    Texture128x128 = 128,
    Texture256x256 = 256,
    Texture512x512 = 512,
    Texture1024x1024 = 1024,
    Texture2048x2048 = 2048,
    Texture4096x4096 = 4096,
};
/// How much of the queue a frame draws: all of it, one batch, or batches up to a number of splats.
enum class PaintStrategy { All, OneCall, Limited };
enum class PaintDebug { None, SplatTex, WorldPosTex };

/// Something that splats can be painted on. Whatever reads the paint first draws the splats that still wait.
class IPaintTarget {
public:
    virtual ~IPaintTarget() = default;

    /// The mask to store; empty until something has been set up.
    virtual Ref<RenderTexture> SerializableTexture() = 0;
    virtual TextureSize SerializableTextureSize() const = 0;
    /// The share of the surface that each channel covers.
    virtual Vector4 TallyScore(TextureSize resolution) = 0;
    /// The share of the mask that has paint in its first three channels.
    virtual float GetPaintAmount() = 0;
    /// Splats that still wait are drawn afterwards.
    virtual void ClearPaint() = 0;
    virtual void PaintSplat(std::unique_ptr<Paint> paint) = 0;
    /// A stencil: paint passes where its red is low.
    virtual void SetMaskTexture(Ref<Texture> texture) = 0;
    virtual void PaintObject(Vector3 point, Vector3 normal, Brush& brush, bool useColorsDirectly) = 0;
};

/// Gives the first renderer on or below its object a four-channel paint mask, laid out in its second texture
/// coordinates. A texture of where each texel lies in the mesh lets splats be placed there, however the object has
/// moved. Its material reads
/// "_SplatTex".
class PaintTarget : public Component, public IPaintTarget, public IDrawsAhead {
public:
    static constexpr int BatchSize = 16;

    static void Reflect(TypeBuilder<PaintTarget>& type);

    Ref<RenderTexture> SerializableTexture() override;
    TextureSize SerializableTextureSize() const override { return downscaledPaintTextureSize; }
    Vector4 TallyScore(TextureSize resolution) override;
    float GetPaintAmount() override;
    void ClearPaint() override;
    void PaintSplat(std::unique_ptr<Paint> paint) override { splats.push_back(std::move(paint)); }
    void SetMaskTexture(Ref<Texture> texture) override { maskTexture = std::move(texture); }
    void PaintObject(Vector3 point, Vector3 normal, Brush& brush, bool useColorsDirectly) override;

    /// Does nothing for a target that is gone.
    static void PaintObject(const Ref<PaintTarget>& target, Vector3 point, Vector3 normal, Brush& brush,
                            bool useColorsDirectly);
    static void ClearAllPaint();

    void CheckValid();
    void SetupPaint();
    /// Draws one batch: the first splat that waits, and those after it with the same atlas and blending. Gives their
    /// number.
    int PaintSplats();
    int QueuedSplatCount() const { return int(splats.size()); }

    // Picking needs a mesh collider beside the target. Failures give black and -1.
    static Color RayColor(const Ray& ray);
    /// The highest channel that is more than half painted.
    static int RayChannel(const Ray& ray);
    static Color CursorColor();
    static int CursorChannel();

    /// With `multi`, paints every target within the brush's reach along the ray.
    static void PaintRaycast(const Ray& ray, Brush& brush, bool multi);
    static void PaintRay(const Ray& ray, Brush& brush) { PaintRaycast(ray, brush, true); }
    /// Does not stop at `end`.
    static void PaintLine(Vector3 start, Vector3 end, Brush& brush) {
        PaintRay({start, Normalized(end - start)}, brush);
    }
    static void PaintCursor(Brush& brush);

    /// Draws a splat of each blending into a small mask of the same kind, without a stencil and through `mask` or
    /// one like those drawn into textures, so that the first stroke of play compiles and prepares nothing.
    static void DrawAheadSplats(const Ref<Texture>& mask);
    void DrawAhead(std::span<const Ref<SceneObject>> drawn) const override { DrawAheadSplats(maskTexture); }

    Ref<Texture> maskTexture;
    TextureSize paintTextureSize = TextureSize::Texture1024x1024;
    /// Of the copy that is shown and stored.
    TextureSize downscaledPaintTextureSize = TextureSize::Texture256x256;
    /// If not, the first splat sets it up.
    bool setupOnStart = false;
    PaintStrategy paintStrategy = PaintStrategy::Limited;
    int paintStrategyLimitedDraws = 80;
    PaintDebug debugTexture = PaintDebug::None;
    /// A batch is drawn only over the parts of the mask whose texels its splats may reach, and copied elsewhere; with
    /// false, over all of it. Either gives the same mask.
    bool drawsOnlyWhereSplatsReach = true;

private:
    struct Pick {
        int channel = -1;
        Ref<Material> material;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void CreateMaterials();
    void CreateTextures();
    void RenderTextures();
    Ref<Mesh> PaintedMesh() const;
    /// Since the positions were drawn.
    bool MeshChanged() const;
    void DrawQueue(int limit);
    Ref<RenderTexture> LatestMask() const { return evenFrame ? splatTexAlt : splatTex; }
    /// Finds the box round the positions that the texels of each part of the mask may hold, from the mesh itself.
    void FindPartsReach();
    /// The parts of the mask that splats of these matrices may reach, as boxes of texels; none for all of it.
    std::optional<std::vector<Graphics::PixelBox>> PartsReached(std::span<const Matrix4> matrices) const;
    Vector4 SizeVector() const;
    static void UpdatePickColors(PaintTarget& paintTarget, const RenderTexture& renderTexture);
    static Pick PickAlong(const Ray& ray);

    Ref<Renderer> paintRenderer;
    Ref<Material> paintBlitMaterial, worldPosMaterial;
    /// Each batch reads one of the two masks and writes the other.
    Ref<RenderTexture> splatTex, splatTexAlt, downscaledSplatTex, worldPosTex;
    /// What the texture of positions was drawn from.
    Ref<Mesh> renderedMesh;
    int renderedMeshVersion = 0;
    /// For each part of a grid over the mask, from the bottom left, the box round the positions that its texels may
    /// hold, if any may; empty where that is not known.
    std::vector<std::optional<Bounds>> partsReach;
    Image splatTexPick;
    std::vector<std::unique_ptr<Paint>> splats;
    bool pickDirty = true, validTarget = false, bHasMeshCollider = false, evenFrame = false, setupComplete = false;
};

}
