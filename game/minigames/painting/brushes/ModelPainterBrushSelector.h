/*
 * Ties the pots of paint in a scene to the painter that owns the selection. A pot holds only its
 * channel and its look; colour and size are read from the painter's current config. The painter
 * must call Initialize before a pot can be touched.
 */
#pragma once

#include "game/minigames/core/interaction/InteractionController.h"
#include "game/minigames/painting/brushes/PaintingConfig.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class ModelPainter;

/// The parts of a pot that show one size of brush.
class ModelPaintingSizeIndication : public Component {
public:
    static void Reflect(TypeBuilder<ModelPaintingSizeIndication>& type);

    void ConfigureAlwaysVisibleIndicators(BrushConfig::SelectorSize size);
    void ToggleVisibleOnSelectionIndicators(BrushConfig::SelectorSize size, bool selected);

private:
    // The first list ignores selection; the second needs the pot to be selected as well. Both need
    // a matching size.
    std::vector<Ref<SceneObject>> alwaysVisibleIndicators, visibleAtSelectionIndicators;
    BrushConfig::SelectorSize selectorSize = BrushConfig::SelectorSize::Small;
};

/// A pot of paint. Touching it picks its brush.
class ModelPainterBrushSelector : public InteractiveObject {
public:
    static void Reflect(TypeBuilder<ModelPainterBrushSelector>& type);

    bool IsInteractable() const override { return true; }
    void OnObjectGrabbed(Ref<InteractionController> controller, Vector2 mousePosition) override;

    /// Only the first call counts.
    void Initialize(Ref<ModelPainter> painter);
    void UpdateState();
    // Changes only the look of this pot. To change the brush, go through the painter's
    // SwitchBrush.
    void SetSelected(bool selected);
    // The enum is written with its namespace because this method hides its name within the class.
    Project::BrushChannel BrushChannel() const { return brushChannel; }

private:
    const BrushConfig& Config() const;

    Project::BrushChannel brushChannel = Project::BrushChannel::Color1;
    float selectedScale = 1.2f, defaultScale = 0.66f;
    std::vector<Ref<ModelPaintingSizeIndication>> sizeIndications;
    std::vector<Ref<Renderer>> colorRenderers;
    std::vector<Ref<SceneObject>> outlineRenderers;
    AudioPlayableOneShot selectSound;

    Ref<ModelPainter> modelPainter;
    // isSelected remembers the last state so that only a real change plays the sound.
    bool isSelected = false, isInitialized = false;
};

}
