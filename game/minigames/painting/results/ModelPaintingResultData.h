#pragma once

#include "game/minigames/core/storage/SerializableArrays.h"
#include "game/minigames/painting/brushes/Paintable.h"

namespace Corvane::Project {

/// A finished painting as it is stored and sent: its colours, and the mask as a PNG.
struct ModelPaintingResultData {
    static void Reflect(TypeBuilder<ModelPaintingResultData>& type);

    /// Leaves the record as it is if the paintable has no config or was never set up.
    void StoreResults(Ref<IPaintable> paintable);
    /// Adds a `PaintingResultVisualizer`. An empty record does nothing; a damaged one is logged and does nothing.
    void ApplyToGameObject(Ref<SceneObject> targetObject) const;
    static Ref<Texture> ReadRenderTexturePixels(const RenderTexture& renderTexture);

    std::optional<std::string> targetGuid;
    Color color1 = Color::Clear, color2 = Color::Clear, color3 = Color::Clear, color4 = Color::Clear;
    Color glitterMask = Color::Clear;
    bool useGlitter = false;
    TextureSize textureSize = TextureSize::Texture128x128;
    SerializableByteArray textureData;
};

/// Shows a stored painting on the first renderer on or below its object.
class PaintingResultVisualizer : public Component {
public:
    void Initialize();
    void ApplyPaintingResult(Ref<Texture> texture, std::shared_ptr<const ModelPaintingResultData> data);
    /// The two then share the texture, which lasts while either shows it.
    void CloneTo(PaintingResultVisualizer& other) const;

private:
    void OnCreate() override { Initialize(); }

    Ref<Renderer> renderer;
    bool isInitialized = false;
    Ref<Texture> storedTexture;
    std::shared_ptr<const ModelPaintingResultData> storedModelPaintingResultData;
};

}
