#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/math/Ease.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"
#include "game/minigames/painting/stencil/StencilPaintingConfig.h"

namespace Corvane::Project {

/// Slides a sheet onto its layer and away again.
class StencilPaintingStencilSlotAnimation : public Component {
public:
    static void Reflect(TypeBuilder<StencilPaintingStencilSlotAnimation>& type);

    Steps AppearEnumerator() { return InOutAnimationEnumerator(false); }
    Steps HideEnumerator() { return InOutAnimationEnumerator(true); }
    /// Each slide starts from its own end, wherever the sheet was.
    Steps InOutAnimationEnumerator(bool isOutAnimation);
    void SetToHiddenPosition();

private:
    void OnStart() override;
    void OnDestroy() override;

    Vector3 hidePosition;
    float animationDuration = 0;
    Ease animationEase = Ease::Unset;
    Vector3 appearPosition;
    std::optional<Tween> inOutTween;
};

/// A stencil sheet lying on a cake layer. The finger cuts holes in it, and its cut texture is also the mask of the
/// layer's paint, so that paint reaches the layer only through the holes.
class StencilPaintingStencilSlot : public ShapeCuttingTextureSlot {
public:
    static void Reflect(TypeBuilder<StencilPaintingStencilSlot>& type);

    void ApplyTexture(Ref<Texture> texture, Color color) override;
    void ToggleStencilingContainer(bool active);
    void ToggleDrawPlane(bool active);
    void ClearPaint();
    Steps AppearEnumerator();
    Steps HideEnumerator();
    /// On the slot's own routine; nobody waits.
    void StartHide();
    void SetToHiddenPosition();
    const Ref<Paintable>& StencilPaintable() const { return stencilPaintable; }
    const Ref<SceneObject>& Container() const { return container; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void ApplyProperties(PropertyBlock& block) override;

    Ref<SceneObject> container;
    Ref<PaintTarget> paintTargetToMask;
    Ref<MeshCollider> drawingCollider;
    Ref<Paintable> stencilPaintable;
    Ref<StencilPaintingStencilSlotAnimation> stencilAnimation;
    Routine hideRoutine;
};

/// The finger brush, which lays every splat on the layer also on each of its sheets.
class StencilPaintingPainter : public ModelPainter {
public:
    static void Reflect(TypeBuilder<StencilPaintingPainter>& type);

    /// Keeps the list itself, not a copy.
    void SetActiveStencilSlots(std::shared_ptr<std::vector<Ref<StencilPaintingStencilSlot>>> slots);
    /// Empties the list that was handed in.
    void ClearActiveStencilSlots();
    void ToggleColorSelectorSetVisible(ColorSelectorSet set);
    void HideColorSelectors();
    void ToggleParticlesEmit(bool shouldEmit, std::optional<Vector3> position, Color color);

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal) override;

private:
    Ref<SceneObject> shelfColorSelectorContainer, counterColorSelectorContainer, smallCounterSColorSelectorContainer;
    Ref<ParticleSystem> paintParticleSystem;
    std::shared_ptr<std::vector<Ref<StencilPaintingStencilSlot>>> activeStencilSlots =
        std::make_shared<std::vector<Ref<StencilPaintingStencilSlot>>>();
};

}
