/*
 * Turns a painted part into a storable record and shows such a record on a part again.
 * StoreResults takes the GUID, colours, glitter settings and paint mask, the mask as PNG.
 * ApplyToGameObject decodes the mask and adds a PaintingResultVisualizer, which hands texture and
 * colours to the renderer and keeps both so that CloneTo can repeat it.
 */
#include "game/minigames/painting/results/ModelPaintingResultData.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/targets/AssemblyTarget.h"

namespace Corvane::Project {

void ModelPaintingResultData::Reflect(TypeBuilder<ModelPaintingResultData>& type) {
    type.Record()
        .Field("targetGuid", &ModelPaintingResultData::targetGuid)
        .Field("color1", &ModelPaintingResultData::color1)
        .Field("color2", &ModelPaintingResultData::color2)
        .Field("color3", &ModelPaintingResultData::color3)
        .Field("color4", &ModelPaintingResultData::color4)
        .Field("glitterMask", &ModelPaintingResultData::glitterMask)
        .Field("useGlitter", &ModelPaintingResultData::useGlitter)
        .Field("textureSize", &ModelPaintingResultData::textureSize)
        .Field("textureData", &ModelPaintingResultData::textureData);
}

// Without a paintable, its config or a mask texture, the record stays as it was.
void ModelPaintingResultData::StoreResults(Ref<IPaintable> paintable) {
    const auto config = paintable ? paintable->PaintConfig() : nullptr;
    const Ref<RenderTexture> mask = config ? paintable->PaintTarget()->SerializableTexture() : nullptr;
    if (!mask) return;
    // The identity may sit on a parent, and inactive objects count too, so a part that is switched
    // off still gets its GUID.
    if (const auto identity = paintable->GetSceneObject()->GetComponentInParent<IIdentifiable>(Inactive::Include))
        targetGuid = identity->GetGuid();
    // Colors() must yield exactly four values, or this assignment does not compile.
    std::tie(color1, color2, color3, color4) = std::tuple_cat(config->Colors());
    glitterMask = config->GetGlitterMask();
    useGlitter = config->UseGlitter();
    textureSize = paintable->PaintTarget()->SerializableTextureSize();
    textureData = ReadRenderTexturePixels(*mask)->ToImage().EncodePng();
}

Ref<Texture> ModelPaintingResultData::ReadRenderTexturePixels(const RenderTexture& renderTexture) {
    const Ref<Texture> texture = MakeAsset<Texture>(renderTexture.ToImage());
    texture->SetAssetName("Model Painting Result Texture");
    return texture;
}

void ModelPaintingResultData::ApplyToGameObject(Ref<SceneObject> targetObject) const {
    // A record without image data is passed over silently; only data that fails to decode is worth
    // a warning.
    if (textureData.data.empty()) return;
    const auto mask = Image::Decode(textureData.data, int(TextureSize::Texture4096x4096));
    if (!mask) return Log::Warning("The painting of {} is damaged or too large, and is left out", targetObject->Name());
    // The GUID names the target, but the paint belongs on the object that the target offers for
    // painting.
    if (const auto target = targetObject->GetComponent<IPaintingTarget>()) targetObject = target->PaintableGameObject();

    const Ref<Texture> texture = MakeAsset<Texture>(*mask);
    texture->SetAssetName("Model Painting Result Splat Texture");
    // The visualiser gets its own copy of the record, so it does not depend on how long the
    // storage keeps this one.
    targetObject->AddComponent<PaintingResultVisualizer>()->ApplyPaintingResult(
        texture, std::make_shared<ModelPaintingResultData>(*this));
}

void PaintingResultVisualizer::Initialize() {
    // The search runs once, even if it finds no renderer; ApplyPaintingResult then returns early.
    if (!std::exchange(isInitialized, true)) renderer = GetComponentInChildren<Renderer>();
}

void PaintingResultVisualizer::ApplyPaintingResult(Ref<Texture> texture,
                                                   std::shared_ptr<const ModelPaintingResultData> data) {
    Initialize();
    if (!renderer || !texture) return;
    storedTexture = texture;
    storedModelPaintingResultData = data;
    // Clamping keeps paint at one edge of the mask from bleeding in at the opposite edge.
    texture->wrap = TextureWrap::Clamp;
    ShowPaintColors(*renderer, {data->color1, data->color2, data->color3, data->color4}, data->glitterMask,
                    data->useGlitter);
    renderer->properties.SetTexture("_SplatTex", texture);
    renderer->properties.SetVector("_SplatTexSize", {Vector2(float(data->textureSize)), 0, 0});
}

// The clone shares the texture and record. If nothing was applied here, the texture is null and
// the call leaves the clone unpainted.
void PaintingResultVisualizer::CloneTo(PaintingResultVisualizer& other) const {
    other.ApplyPaintingResult(storedTexture, storedModelPaintingResultData);
}

}
