#pragma once

#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/painting/brushes/PaintingConfig.h"
#include "game/minigames/painting/canvas/PaintTarget.h"

namespace Corvane::Project {

class IPaintable : public virtual IGameObjectOwner {
public:
    /// The nearest on its object or above.
    virtual Ref<IIdentifiable> Identifiable() const = 0;
    virtual Ref<IPaintTarget> PaintTarget() const = 0;
    /// The one that was applied last; null before any.
    virtual std::shared_ptr<PaintingConfig> PaintConfig() const = 0;
};

/// Makes its object paintable by the player: it adds a paint target, and shows the channels in a config's colours.
class Paintable : public Component, public IPaintable {
public:
    static void Reflect(TypeBuilder<Paintable>& type);

    Ref<IIdentifiable> Identifiable() const override { return GetComponentInParent<IIdentifiable>(); }
    Ref<IPaintTarget> PaintTarget() const override { return paintTarget; }
    std::shared_ptr<PaintingConfig> PaintConfig() const override { return appliedPaintingConfig; }

    /// Counts only before it is initialised.
    void SetTextureResolution(TextureSize paintResolution, TextureSize downscaleSize);
    void TryInitialize();
    /// Does nothing for the config it has already, even if that has changed.
    void ApplyPaintingConfig(std::shared_ptr<PaintingConfig> config);
    void UpdateMaterialProperties();
    void PaintAtPosition(Brush& brush, Vector3 worldPosition, Vector3 worldNormal);
    void ClearPaint();

private:
    void OnStart() override;

    TextureSize textureSize = TextureSize::Texture128x128, downscaleSize = TextureSize::Texture128x128;
    bool paintColorInsteadOfMask = false;
    bool initialized = false;
    std::shared_ptr<PaintingConfig> appliedPaintingConfig;
    std::vector<Ref<Renderer>> renderers;
    Ref<Project::PaintTarget> paintTarget;
};

/// Lets a separate collider stand in for a paintable.
class PaintableProxyCollider : public Component, public IPaintTarget {
public:
    static void Reflect(TypeBuilder<PaintableProxyCollider>& type);

    Ref<IPaintTarget> PaintTarget() const { return paintable->PaintTarget(); }

    Ref<RenderTexture> SerializableTexture() override { return PaintTarget()->SerializableTexture(); }
    TextureSize SerializableTextureSize() const override { return PaintTarget()->SerializableTextureSize(); }
    Vector4 TallyScore(TextureSize resolution) override { return PaintTarget()->TallyScore(resolution); }
    float GetPaintAmount() override { return PaintTarget()->GetPaintAmount(); }
    void ClearPaint() override { PaintTarget()->ClearPaint(); }
    void PaintSplat(std::unique_ptr<Paint> paint) override { PaintTarget()->PaintSplat(std::move(paint)); }
    void SetMaskTexture(Ref<Texture> texture) override { PaintTarget()->SetMaskTexture(std::move(texture)); }
    void PaintObject(Vector3 point, Vector3 normal, Brush& brush, bool useColorsDirectly) override {
        PaintTarget()->PaintObject(point, normal, brush, useColorsDirectly);
    }

private:
    void OnUpdate() override;

    Ref<Paintable> paintable;
    /// It follows `transformReference`.
    bool updateTransform = false;
    Ref<SceneObject> transformReference;
};

}
