#pragma once

#include "engine/scene/Component.h"
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

class ColorOutputManager;
class ReferenceId;

/// Something that takes the colours that an earlier step mixed. Without a manager nothing changes.
class IColorizableRenderer {
public:
    virtual ~IColorizableRenderer() = default;
    virtual Ref<Renderer> ColorizationTarget() const = 0;
    virtual bool ApplyDuringResourceGeneration() const = 0;
    virtual void ApplyColor(const Ref<ColorOutputManager>& colorOutputManager) = 0;
    /// Only the parts that use this slot.
    virtual void ApplyColor(const Ref<ColorOutputManager>& colorOutputManager, ColorSlot colorSlot) = 0;
    virtual void ResetColors() = 0;
};

class ColorizableRenderer : public Component, public IColorizableRenderer {
public:
    enum class ColorizableProperty { CakeColor, OverlayColor1, OverlayColor2, OverlayColor3, OverlayColor4 };

    struct ColorizableMaterialConfig {
        static void Reflect(TypeBuilder<ColorizableMaterialConfig>& type);

        ColorizableProperty propertyId = ColorizableProperty::CakeColor;
        ColorSlot colorSlot = ColorSlot::Slot1;
    };

    static void Reflect(TypeBuilder<ColorizableRenderer>& type);

    const std::vector<ColorizableMaterialConfig>& MaterialConfigs() const { return materialConfigs; }
    Ref<Renderer> ColorizationTarget() const override { return renderer; }
    bool ApplyDuringResourceGeneration() const override { return applyDuringResourceGeneration; }
    void ApplyColor(const Ref<ColorOutputManager>& colorOutputManager) override;
    void ApplyColor(const Ref<ColorOutputManager>& colorOutputManager, ColorSlot colorSlot) override;
    /// Drops every override of the renderer's, not only the colours.
    void ResetColors() override;

private:
    Ref<Renderer> renderer;
    bool applyDuringResourceGeneration = true;
    std::vector<ColorizableMaterialConfig> materialConfigs;
};

/// Makes a copy of a template in the colours of a step that its own step references.
class ColorizedGameObjectMiniGameResourceGenerator : public GameObjectMiniGameResourceGenerator {
public:
    static void Reflect(TypeBuilder<ColorizedGameObjectMiniGameResourceGenerator>& type);

    void Generate(Ref<MiniGameSequenceStep> attachedStep, Ref<SequenceGenerationResults> results) override;

private:
    Ref<ReferenceId> colorOutputId;
};

}
