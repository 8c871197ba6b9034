/*
 * Plays the brushes one after another and colours the parts as each brush splashes.
 * TriggerPaintBrushEffectEnumerator first sorts the renderers by colour slot, then runs
 * PlayEnumerator, which starts a brush and waits. The brush's animation calls SplashTriggered,
 * which passes through ApplyColorSlot and ApplyColorSlotEvent to ApplyColorForSlots. Initialize
 * must come first, as it makes the first link of that chain.
 */
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"

#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "game/minigames/mixing/outputs/ColorOutputManager.h"
#include "game/minigames/mixing/outputs/ColorizableRenderer.h"

namespace Corvane::Project {

void PaintBrushEffect::Reflect(TypeBuilder<PaintBrushEffect>& type) {
    type.Base<Component>().Field("paintTopRenderer", &PaintBrushEffect::paintTopRenderer);
    type.Field("colorizableParticles", &PaintBrushEffect::colorizableParticles);
    type.Method("SplashTriggered", &PaintBrushEffect::SplashTriggered);
}

void PaintBrushEffect::TriggerEffect(ColorSlot colorSlot, Color color) {
    // Kept because the splash comes later, from the animation, and SplashTriggered has to report
    // the slot then.
    slot = colorSlot;
    for (const auto& particles : colorizableParticles) {
        if (particles) particles->startColor = color;
    }
    if (paintTopRenderer) paintTopRenderer->properties.SetColor("_BaseColor", color);
}

void PaintBrushSequence::SculptBrushAnimationConfig::Reflect(TypeBuilder<SculptBrushAnimationConfig>& type) {
    using Self = SculptBrushAnimationConfig;
    type.Field("colorSlot", &Self::colorSlot).Field("effect", &Self::effect).Required();
    type.Field("postDelay", &Self::postDelay);
}

void PaintBrushSequence::Reflect(TypeBuilder<PaintBrushSequence>& type) {
    type.Base<Component>().Field("steps", &PaintBrushSequence::steps);
}

void PaintBrushSequence::Initialize() {
    for (const SculptBrushAnimationConfig& step : steps) {
        // Keyed by the brush, so one listed in two steps has a single entry and is heard once.
        splashes[&*step.effect] = step.effect->SplashTriggeredEvent += {this, &PaintBrushSequence::ApplyColorSlot};
        step.effect->Owner()->SetActive(false);
    }
}

void PaintBrushSequence::OnDestroy() {
    splashes.clear();
}

void PaintBrushSequence::ApplyColorSlot(Ref<PaintBrushEffect> effect, ColorSlot slot) {
    // Each brush splashes into the show once.
    splashes.erase(&*effect);
    ApplyColorSlotEvent.Dispatch(slot);
}

void PaintBrushSequence::ApplyColorForSlots(ColorSlot slot) {
    const auto listed = colorSlotToColorizableRenderer.find(slot);
    // A slot that no renderer uses is no error; the splash just colours nothing.
    if (listed == colorSlotToColorizableRenderer.end()) return;
    for (const auto& renderer : listed->second) {
        if (renderer) renderer->ApplyColor(colorOutputManager, slot);
    }
}

Steps PaintBrushSequence::TriggerPaintBrushEffectEnumerator(Ref<ColorOutputManager> manager,
                                                            std::vector<Ref<ColorizableRenderer>> renderers) {
    // Stored for the length of the show, since ApplyColorForSlots runs from the splash event and
    // gets only the slot.
    colorOutputManager = manager;
    applyColorSlot = ApplyColorSlotEvent += {this, &PaintBrushSequence::ApplyColorForSlots};
    for (const auto& renderer : renderers) {
        if (!renderer) continue;
        // A renderer is listed under each slot that its materials use, so it can take on its
        // colours at different splashes.
        for (const auto& material : renderer->MaterialConfigs())
            colorSlotToColorizableRenderer[material.colorSlot].push_back(renderer);
    }
    if (manager) {
        std::vector<ColorSlot> used;
        for (const auto& [slot, list] : colorSlotToColorizableRenderer) used.push_back(slot);
        co_yield PlayEnumerator(std::move(used), manager);
    }
    // Runs after the last brush's postDelay. A splash later than that finds no listener to colour
    // the parts, so the delay must outlast the animation up to its splash.
    ClearReferences();
}

Steps PaintBrushSequence::PlayEnumerator(std::vector<ColorSlot> usedSlots, Ref<ColorOutputManager> manager) {
    for (const SculptBrushAnimationConfig& step : steps) {
        const std::optional<Color> color = manager ? manager->GetColorOutputForSlot(step.colorSlot) : std::nullopt;
        // A brush that is passed over costs no time. If Slot1 and Slot2 are used but only Slot1
        // was mixed, one brush plays, and the show lasts 1.5 seconds with the default delay.
        if (!color || std::ranges::find(usedSlots, step.colorSlot) == usedSlots.end() || !step.effect) continue;
        step.effect->Owner()->SetActive(true);
        step.effect->TriggerEffect(step.colorSlot, *color);
        co_yield WaitForSeconds(step.postDelay);
    }
}

void PaintBrushSequence::ClearReferences() {
    applyColorSlot.Reset();
    colorSlotToColorizableRenderer.clear();
    colorOutputManager = nullptr;
}

}
