#pragma once

#include "engine/core/Steps.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"

#include <map>

namespace Corvane::Engine {
class ParticleSystem;
class Renderer;
}

namespace Corvane::Project {

class ColorOutputManager;
class ColorizableRenderer;

/// One brush of the show that brings in a mixed colour: dipped in it, it splashes, and its animation says when.
class PaintBrushEffect : public Component {
public:
    static void Reflect(TypeBuilder<PaintBrushEffect>& type);

    void TriggerEffect(ColorSlot colorSlot, Color color);
    /// Called by the brush's animation at the splash.
    void SplashTriggered() { SplashTriggeredEvent.Dispatch(this, slot); }

    SafeEvent<Ref<PaintBrushEffect>, ColorSlot> SplashTriggeredEvent;

private:
    Ref<Renderer> paintTopRenderer;
    std::vector<Ref<ParticleSystem>> colorizableParticles;
    ColorSlot slot = ColorSlot::Slot1;
};

/// Plays a brush for each mixed colour in turn; as a brush splashes, the parts that use its colour take it on.
class PaintBrushSequence : public Component {
public:
    struct SculptBrushAnimationConfig {
        static void Reflect(TypeBuilder<SculptBrushAnimationConfig>& type);

        ColorSlot colorSlot = ColorSlot::Slot1;
        Ref<PaintBrushEffect> effect;
        float postDelay = 1.5f;
    };

    static void Reflect(TypeBuilder<PaintBrushSequence>& type);

    /// Wires and hides the brushes; once, after it is made.
    void Initialize();
    Steps TriggerPaintBrushEffectEnumerator(Ref<ColorOutputManager> manager,
                                            std::vector<Ref<ColorizableRenderer>> renderers);
    /// The brushes only, for the slots that are used and were mixed.
    Steps PlayEnumerator(std::vector<ColorSlot> usedSlots, Ref<ColorOutputManager> manager);
    void ApplyColorSlot(Ref<PaintBrushEffect> effect, ColorSlot slot);
    void ApplyColorForSlots(ColorSlot slot);
    void ClearReferences();

    SafeEvent<ColorSlot> ApplyColorSlotEvent;

private:
    void OnDestroy() override;

    std::vector<SculptBrushAnimationConfig> steps;
    std::map<ColorSlot, std::vector<Ref<ColorizableRenderer>>> colorSlotToColorizableRenderer;
    Ref<ColorOutputManager> colorOutputManager;
    Subscription applyColorSlot;
    /// Each brush's splash, until it has splashed once.
    std::map<const PaintBrushEffect*, Subscription> splashes;
};

}
