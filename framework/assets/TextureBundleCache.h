/*
 * Declares a component that pairs images with sprite names by index and fills them on demand, at
 * once or over several frames depending on syncMode.
 */
#pragma once

#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"
#include "framework/assets/loaders/IAssetBundleLoader.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Engine {
class UiImage;
}

namespace Corvane::Framework {

/// Fills images with sprites that are not loaded until `LoadAll`.
class TextureBundleCache : public Component {
public:
    struct SpriteReference {
        static void Reflect(TypeBuilder<SpriteReference>& type);

        /// The sheet's texture.
        AssetReferenceTexture guid;
        std::string spriteName;
    };

    static void Reflect(TypeBuilder<TextureBundleCache>& type);

    void LoadAll();

private:
    void OnValidate(Validation& validation) override;
    Steps LoadAllAsync();
    void Assign(size_t index, const std::vector<Ref<Object>>& sheet) const;

    std::vector<Ref<UiImage>> images;
    /// One for each image.
    std::vector<SpriteReference> spriteReferences;
    SyncMode syncMode = SyncMode::Sync;
    // Held as a member so that another asynchronous LoadAll replaces the run in progress instead
    // of adding a second one that fills the same images.
    Routine loadingRoutine;
};

}
