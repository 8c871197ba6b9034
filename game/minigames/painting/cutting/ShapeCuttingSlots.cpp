/*
 * Turns a cut sheet into a record of one byte per pixel, and turns such a record back into a
 * texture on the renderers of a model. ApplyGenerationData has FindFault check the record, builds
 * a new texture from its bytes and hands it to ApplyTexture, which owns it from then on. A slot
 * holds one applied texture at a time, and both replacing it and destroying the slot go through
 * ReleaseTexture. The manager only looks up which slot belongs to a target.
 */
#include "game/minigames/painting/cutting/ShapeCuttingSlots.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {

void ShapeCuttingOutputData::Reflect(TypeBuilder<ShapeCuttingOutputData>& type) {
    using Self = ShapeCuttingOutputData;
    type.Record()
        .Field("textureWidth", &Self::textureWidth)
        .Field("textureHeight", &Self::textureHeight)
        .Field("textureData", &Self::textureData)
        .Field("targetLayer", &Self::targetLayer)
        .Field("color", &Self::color)
        .Field("slotTarget", &Self::slotTarget);
}

// The pixel count is stored as given; FindFault compares it with the width and height when the
// record is read back.
void ShapeCuttingOutputData::UpdateData(int width, int height, std::span<const Color32> pixels, Color sheetColor,
                                        Ref<ReferenceId> layer, ShapeCuttingSlotTarget target) {
    textureWidth = width;
    textureHeight = height;
    textureData.data.resize(pixels.size());
    std::ranges::transform(pixels, textureData.data.begin(), [](Color32 pixel) { return pixel.r; });
    targetLayer = std::move(layer);
    slotTarget = target;
    color = sheetColor;
}

std::string ShapeCuttingOutputData::FindFault() const {
    if (textureWidth <= 0 || textureHeight <= 0 || textureWidth > MaxTextureSize || textureHeight > MaxTextureSize)
        return fmt::format("a sheet of {} by {} pixels", textureWidth, textureHeight);
    // The range check above comes first, so a negative side can't turn into a huge `size_t` here.
    // A sheet of 256 by 128 needs exactly 32768 bytes.
    if (textureData.data.size() != size_t(textureWidth) * size_t(textureHeight))
        return fmt::format("{} bytes for a sheet of {} by {}", textureData.data.size(), textureWidth, textureHeight);
    return "";
}

void ShapeCuttingTextureSlot::Reflect(TypeBuilder<ShapeCuttingTextureSlot>& type) {
    type.Base<ShapeCuttingDrawAreaMesh>().Field("slotRenderers", &ShapeCuttingTextureSlot::slotRenderers);
}

void ShapeCuttingTextureSlot::ReleaseTexture() {
    if (appliedTexture && appliedTexture != Texture::Red()) Destroy(appliedTexture);
    appliedTexture = nullptr;
}

void ShapeCuttingTextureSlot::ApplyTexture(Ref<Texture> texture, Color color) {
    appliedColor = color;
    // Applying the texture that is already shown, say with a new colour, must not destroy it. Any
    // other one is released before the assignment below drops the last mention of it here.
    if (texture != appliedTexture) ReleaseTexture();
    appliedTexture = std::move(texture);
    if (appliedTexture && appliedTexture != Texture::Red()) appliedTexture->wrap = TextureWrapMode();
    for (const Ref<Renderer>& renderer : slotRenderers) {
        if (!renderer) continue;
        renderer->SetEnabled(true);
        // The renderer's current block is copied, changed and written back, so values that
        // ApplyProperties leaves alone are kept.
        propertyBlock = renderer->properties;
        ApplyProperties(propertyBlock);
        renderer->properties = propertyBlock;
    }
}

void ShapeCuttingTextureSlot::ApplyGenerationData(const ShapeCuttingOutputData& data) {
    if (const std::string fault = data.FindFault(); !fault.empty())
        return Log::Warning("A cut sheet for {} is left out: {}", Owner()->Name(), fault);
    const int width = data.textureWidth, height = data.textureHeight;
    const Ref<Texture> texture = TargetTextureFactory::Create(width, height);
    texture->SetAssetName(fmt::format("Slot_{}_Layer_{}", EnumName(data.slotTarget),
                                      data.targetLayer ? data.targetLayer->Name() : "none"));
    const std::span<Color32> pixels = texture->Edit<Color32>();
    // Reads one stored byte for each pixel without a bounds check, relying on the size match in
    // FindFault. A byte of 200 becomes a red of 200, which still counts as standing because it is
    // above 127.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {data.textureData.data[i], 0, 0, 0};
    ApplyTexture(texture, data.color);
}

void ShapeCuttingTextureSlot::OnDestroy() {
    ShapeCuttingDrawAreaMesh::OnDestroy();
    ReleaseTexture();
}

void ShapeCuttingSlotManager::TargetToSlot::Reflect(TypeBuilder<TargetToSlot>& type) {
    type.Field("target", &TargetToSlot::target).Field("slot", &TargetToSlot::slot);
}

void ShapeCuttingSlotManager::Reflect(TypeBuilder<ShapeCuttingSlotManager>& type) {
    type.Base<Component>().Field("slotConfigurations", &ShapeCuttingSlotManager::slotConfigurations);
}

// The first match ends the search even if its slot is empty, so a later duplicate of the target is
// not tried.
Ref<ShapeCuttingTextureSlot> ShapeCuttingSlotManager::GetSlot(ShapeCuttingSlotTarget target) const {
    for (const TargetToSlot& entry : slotConfigurations) {
        if (entry.target == target) return entry.slot;
    }
    return nullptr;
}

}
