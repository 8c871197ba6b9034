#pragma once

#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/mixing/outputs/ColorSlot.h"

#include <map>
#include <span>

namespace Corvane::Project {

class ModelPainter;
struct BrushToColorChannel;
struct PaintingConfig;

/// The colours that a step mixed, which later steps find by reference id.
class ColorOutputManager : public Component, public virtual IReferenceableComponent {
public:
    Ref<ReferenceId> GetReferenceId() const override { return referenceId; }
    void SetReferenceId(Ref<ReferenceId> value) override { referenceId = std::move(value); }

    void StoreColorForSlot(ColorSlot slot, Color color) { colorOutputs[slot] = color; }
    std::optional<Color> GetColorOutputForSlot(ColorSlot slot) const;
    /// White where nothing was mixed.
    Color GetColorForSlot(ColorSlot slot) const { return GetColorOutputForSlot(slot).value_or(Color::White); }

    /// Gives the painter a copy of the config with these colours. A brush that is hidden, or whose colour was never
    /// mixed, is disabled.
    void ApplyOutputToPainter(ModelPainter& targetPainter, const PaintingConfig& originalPaintingConfig,
                              std::span<const BrushToColorChannel> brushToColorChannels) const;

private:
    Ref<ReferenceId> referenceId;
    std::map<ColorSlot, Color> colorOutputs;
};

}
