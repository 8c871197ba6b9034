/*
 * Implements the slide of a stencil sheet, the sheet itself and the brush that paints over it. A
 * sheet passes its cut texture on as the paint mask and leaves its movement to the slide
 * component. The brush paints the layer first and then repeats the splat on each active sheet,
 * with particles following the finger until it lifts or the brush is disabled.
 */
#include "game/minigames/painting/stencil/StencilSlots.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"

namespace Corvane::Project {

// The slide

void StencilPaintingStencilSlotAnimation::Reflect(TypeBuilder<StencilPaintingStencilSlotAnimation>& type) {
    using Self = StencilPaintingStencilSlotAnimation;
    type.Base<Component>()
        .Field("hidePosition", &Self::hidePosition)
        .Field("animationDuration", &Self::animationDuration)
        .Field("animationEase", &Self::animationEase);
}

// The sheet's resting place is wherever it stands when this runs, so it must not have been moved
// to the hidden position before then.
void StencilPaintingStencilSlotAnimation::OnStart() {
    appearPosition = Owner()->LocalPosition();
}

// The tween moves the owner, so it must not run on after the owner is gone.
void StencilPaintingStencilSlotAnimation::OnDestroy() {
    if (inOutTween) inOutTween->Kill();
}

void StencilPaintingStencilSlotAnimation::SetToHiddenPosition() {
    Owner()->SetLocalPosition(hidePosition);
}

// Kills a running slide first, so that two tweens never pull at one position. With a hidden x of 3
// and a resting x of 0, true jumps to 0 and moves to 3, and false jumps to 3 and moves to 0. The
// yield hands the tween to the routine, so a caller that yields this waits for the slide.
Steps StencilPaintingStencilSlotAnimation::InOutAnimationEnumerator(bool isOutAnimation) {
    if (inOutTween) inOutTween->Kill();
    Owner()->SetLocalPosition(isOutAnimation ? appearPosition : hidePosition);
    inOutTween = Tweens::LocalMove(Owner(), isOutAnimation ? hidePosition : appearPosition, animationDuration)
                     .SetEase(animationEase);
    co_yield *inOutTween;
}

// The sheet

void StencilPaintingStencilSlot::Reflect(TypeBuilder<StencilPaintingStencilSlot>& type) {
    using Self = StencilPaintingStencilSlot;
    type.Base<ShapeCuttingTextureSlot>()
        .Field("container", &Self::container)
        .Required()
        .Field("paintTargetToMask", &Self::paintTargetToMask)
        .Required()
        .Field("drawingCollider", &Self::drawingCollider)
        .Required()
        .Field("stencilPaintable", &Self::stencilPaintable)
        .Required()
        .Field("stencilAnimation", &Self::stencilAnimation)
        .Required();
}

// The sheet starts with its renderers off; empty entries in the list are skipped.
void StencilPaintingStencilSlot::OnCreate() {
    ShapeCuttingTextureSlot::OnCreate();
    for (const Ref<Renderer>& renderer : SlotRenderers()) {
        if (renderer) renderer->SetEnabled(false);
    }
}

void StencilPaintingStencilSlot::OnDestroy() {
    Routine::StopAndClear(hideRoutine);
    ShapeCuttingTextureSlot::OnDestroy();
}

// The base call goes first, because the mask is taken from appliedTexture and not from the
// argument.
void StencilPaintingStencilSlot::ApplyTexture(Ref<Texture> texture, Color color) {
    ShapeCuttingTextureSlot::ApplyTexture(texture, color);
    paintTargetToMask->SetMaskTexture(appliedTexture);
}

void StencilPaintingStencilSlot::ApplyProperties(PropertyBlock& block) {
    static const ShaderProperty mainTex("_MainTex"), baseColor("_BaseColor");
    block.SetTexture(mainTex, appliedTexture);
    block.SetColor(baseColor, appliedColor);
}

void StencilPaintingStencilSlot::ToggleStencilingContainer(bool active) {
    container->SetActive(active);
}

// Switches the collider alone; the container and the look of the sheet stay as they are.
void StencilPaintingStencilSlot::ToggleDrawPlane(bool active) {
    drawingCollider->SetEnabled(active);
}

void StencilPaintingStencilSlot::ClearPaint() {
    stencilPaintable->ClearPaint();
}

Steps StencilPaintingStencilSlot::AppearEnumerator() {
    co_yield stencilAnimation->AppearEnumerator();
}

Steps StencilPaintingStencilSlot::HideEnumerator() {
    co_yield stencilAnimation->HideEnumerator();
}

// A second call during a hide restarts it: the sheet jumps back to its resting place and slides
// away again.
void StencilPaintingStencilSlot::StartHide() {
    Routine::StopAndStart(hideRoutine, HideEnumerator(), this);
}

void StencilPaintingStencilSlot::SetToHiddenPosition() {
    stencilAnimation->SetToHiddenPosition();
}

// The brush

void StencilPaintingPainter::Reflect(TypeBuilder<StencilPaintingPainter>& type) {
    using Self = StencilPaintingPainter;
    type.Base<ModelPainter>()
        .Field("shelfColorSelectorContainer", &Self::shelfColorSelectorContainer)
        .Field("counterColorSelectorContainer", &Self::counterColorSelectorContainer)
        .Field("smallCounterSColorSelectorContainer", &Self::smallCounterSColorSelectorContainer)
        .Field("paintParticleSystem", &Self::paintParticleSystem);
}

// The list must not be null, since painting and clearing dereference it unchecked. Sheets that the
// caller adds to it later are painted too.
void StencilPaintingPainter::SetActiveStencilSlots(
    std::shared_ptr<std::vector<Ref<StencilPaintingStencilSlot>>> slots) {
    activeStencilSlots = std::move(slots);
}

void StencilPaintingPainter::ClearActiveStencilSlots() {
    activeStencilSlots->clear();
}

// Shows at most one set of pots, because each container is compared with the same value; a value
// that matches none of the three hides them all. A container that was not assigned is passed over.
void StencilPaintingPainter::ToggleColorSelectorSetVisible(ColorSelectorSet set) {
    if (smallCounterSColorSelectorContainer)
        smallCounterSColorSelectorContainer->SetActive(set == ColorSelectorSet::SmallCounter);
    if (counterColorSelectorContainer) counterColorSelectorContainer->SetActive(set == ColorSelectorSet::Counter);
    if (shelfColorSelectorContainer) shelfColorSelectorContainer->SetActive(set == ColorSelectorSet::Shelf);
}

// Transparent black means "keep the last color", and an empty position means "stay where you are",
// so a stop needs neither. Play and Stop are called only on a change, so a call for each splat
// does not restart the particles.
void StencilPaintingPainter::ToggleParticlesEmit(bool shouldEmit, std::optional<Vector3> position, Color color) {
    if (!paintParticleSystem) return;
    if (color != Color(0, 0, 0, 0)) paintParticleSystem->startColor = color;
    if (position) paintParticleSystem->Owner()->SetPosition(*position);
    if (shouldEmit && !paintParticleSystem->IsEmitting())
        paintParticleSystem->Play();
    else if (!shouldEmit && paintParticleSystem->IsEmitting())
        paintParticleSystem->Stop();
}

// The sheets get the same position and normal as the layer, so paint on a sheet lines up with
// paint in its holes. With two sheets in the list, one touch makes the base call and two more
// splats. Each sheet receives the current config before its splat, and empty entries are skipped.
void StencilPaintingPainter::PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal) {
    ModelPainter::PaintAtPosition(paintable, position, normal);
    for (const Ref<StencilPaintingStencilSlot>& slot : *activeStencilSlots) {
        if (!slot) continue;
        slot->StencilPaintable()->ApplyPaintingConfig(CurrentConfig());
        slot->StencilPaintable()->PaintAtPosition(WorkingBrush(), position, normal);
    }
    ToggleParticlesEmit(true, position, CurrentBrushConfig().color);
}

// Splats switch the particles on and only a lifted finger switches them off here, so a finger held
// still keeps them going.
void StencilPaintingPainter::OnUpdate() {
    ModelPainter::OnUpdate();
    if (!Input::PointerHeld()) ToggleParticlesEmit(false, std::nullopt, Color(0, 0, 0, 0));
}

void StencilPaintingPainter::OnDisable() {
    ModelPainter::OnDisable();
    // A stroke that the step's end cut short lets its particles go too.
    ToggleParticlesEmit(false, std::nullopt, Color(0, 0, 0, 0));
    HideColorSelectors();
}

void StencilPaintingPainter::HideColorSelectors() {
    for (const Ref<SceneObject>& pots :
         {shelfColorSelectorContainer, counterColorSelectorContainer, smallCounterSColorSelectorContainer}) {
        if (pots) pots->SetActive(false);
    }
}

}
