#pragma once

#include "engine/render/PropertyBlock.h"
#include "game/hud/clipboard/ClipboardItems.h"
#include "game/minigames/core/references/ReferenceId.h"
#include "game/minigames/core/storage/SerializableArrays.h"
#include "game/minigames/painting/cutting/ShapeCuttingDrawArea.h"

namespace Corvane::Engine {
class Renderer;
}

namespace Corvane::Project {

/// A place on a cake layer that shows a sheet.
enum class ShapeCuttingSlotTarget { SideWrap, SpecialSlot0, SpecialSlot1, SpecialSlot2 };

/// One cut sheet as it is stored, sent and put back on a cake.
struct ShapeCuttingOutputData {
    static constexpr int MaxTextureSize = 2048;

    static void Reflect(TypeBuilder<ShapeCuttingOutputData>& type);

    /// The red byte of each pixel, in order.
    void UpdateData(int width, int height, std::span<const Color32> textureData, Color color,
                    Ref<ReferenceId> targetLayer, ShapeCuttingSlotTarget slotTarget);
    /// Why it can't be rebuilt; empty if it can.
    std::string FindFault() const;

    int TextureWidth() const { return textureWidth; }
    int TextureHeight() const { return textureHeight; }
    const SerializableByteArray& TextureData() const { return textureData; }
    const Ref<ReferenceId>& TargetLayer() const { return targetLayer; }
    Color GetColor() const { return color; }
    ShapeCuttingSlotTarget SlotTarget() const { return slotTarget; }

    int textureWidth = 0, textureHeight = 0;
    /// A byte a pixel, row by row from the bottom: 255 untouched, 0 cut.
    SerializableByteArray textureData;
    Ref<ReferenceId> targetLayer;
    Color color = Color::Clear;
    ShapeCuttingSlotTarget slotTarget = ShapeCuttingSlotTarget::SideWrap;
};

/// The part of a layer's model that shows a sheet: it hands the sheet's texture and colour to its renderers, whose
/// material decides what they mean. It is also a sheet that can be cut where it lies.
class ShapeCuttingTextureSlot : public ShapeCuttingDrawAreaMesh {
public:
    static void Reflect(TypeBuilder<ShapeCuttingTextureSlot>& type);

    /// Takes the texture over, and destroys the one it showed before unless that is the shared red one.
    virtual void ApplyTexture(Ref<Texture> texture, Color color);
    /// Rebuilds the sheet of a record. A record whose size doesn't match its bytes is logged and left out.
    void ApplyGenerationData(const ShapeCuttingOutputData& data);

    const Ref<Texture>& AppliedTexture() const { return appliedTexture; }
    Color AppliedColor() const { return appliedColor; }
    const std::vector<Ref<Renderer>>& SlotRenderers() const { return slotRenderers; }

protected:
    /// Which inputs of the renderers' shader take the texture and the colour.
    virtual void ApplyProperties(PropertyBlock& block) = 0;
    void OnDestroy() override;

    Ref<Texture> appliedTexture;
    Color appliedColor = Color::White;

private:
    void ReleaseTexture();

    std::vector<Ref<Renderer>> slotRenderers;
    PropertyBlock propertyBlock;
};

/// On a layer's model: which slot each target names.
class ShapeCuttingSlotManager : public Component {
public:
    struct TargetToSlot {
        static void Reflect(TypeBuilder<TargetToSlot>& type);

        ShapeCuttingSlotTarget Target() const { return target; }
        const Ref<ShapeCuttingTextureSlot>& Slot() const { return slot; }

        ShapeCuttingSlotTarget target = ShapeCuttingSlotTarget::SideWrap;
        Ref<ShapeCuttingTextureSlot> slot;
    };

    static void Reflect(TypeBuilder<ShapeCuttingSlotManager>& type);

    /// The first that names it; empty if none does.
    Ref<ShapeCuttingTextureSlot> GetSlot(ShapeCuttingSlotTarget target) const;
    /// Of that kind.
    template <class T> Ref<T> GetSlot(ShapeCuttingSlotTarget target) const { return GetSlot(target).As<T>(); }

    std::vector<TargetToSlot> slotConfigurations;
};

/// The shape to cut, on the clipboard.
class ShapeCuttingClipboardItem final : public Object, public virtual IClipboardItem {
public:
    ShapeCuttingClipboardItem(Ref<Sprite> sprite, Color color) : sprite(std::move(sprite)), color(color) {}
    Ref<Sprite> GetVisualSprite() const override { return sprite; }
    Color GetColor() const override { return color; }

private:
    Ref<Sprite> sprite;
    Color color;
};

}
