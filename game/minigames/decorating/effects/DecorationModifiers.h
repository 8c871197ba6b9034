#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class ColorOutputManager;
class MiniGameSequenceStep;
class ReferenceId;
class SequenceGenerationResults;

/// Adapts a decoration to what earlier steps of the challenge made.
class IDecorationModifier {
public:
    virtual ~IDecorationModifier() = default;
    virtual void Modify(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> step) = 0;
};

/// Tints a renderer with a colour that a mixing step stored.
class DecorationModifierColor : public Component, public IDecorationModifier {
public:
    static void Reflect(TypeBuilder<DecorationModifierColor>& type);

    void Modify(Ref<SequenceGenerationResults> results, Ref<MiniGameSequenceStep> step) override;

private:
    Ref<Renderer> renderer;
    Ref<ReferenceId> colorOutputId;
    ColorSlot slot{};
};

/// Runs the modifiers on and below an object.
void ModifyDecoration(const SceneObject& decoration, const Ref<SequenceGenerationResults>& results,
                      const Ref<MiniGameSequenceStep>& step);
/// Gives the colourisable renderers on and below an object the mixed colours, if there are any.
void ColorizeDecoration(const SceneObject& decoration, const Ref<ColorOutputManager>& colors);

}
