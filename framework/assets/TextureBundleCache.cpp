/*
 * Loads the sheet behind each image's sprite reference through AssetBundleDatabase and gives the
 * image the sprite with the wanted name. Images and references are paired by index. LoadAll either
 * does this on the spot or starts a routine that polls its requests once a frame, and both ways
 * end in Assign.
 */
#include "framework/assets/TextureBundleCache.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/UiImage.h"
#include "framework/assets/AssetBundleDatabase.h"

namespace Corvane::Framework {

void TextureBundleCache::SpriteReference::Reflect(TypeBuilder<SpriteReference>& type) {
    type.Field("guid", &SpriteReference::guid).Required().Field("spriteName", &SpriteReference::spriteName).Required();
}

void TextureBundleCache::Reflect(TypeBuilder<TextureBundleCache>& type) {
    type.Base<Component>()
        .Field("images", &TextureBundleCache::images)
        .Field("spriteReferences", &TextureBundleCache::spriteReferences)
        .Field("syncMode", &TextureBundleCache::syncMode)
        .Method("LoadAll", &TextureBundleCache::LoadAll);
}

void TextureBundleCache::LoadAll() {
    if (syncMode == SyncMode::Async) return Routine::StopAndStart(loadingRoutine, LoadAllAsync());
    for (size_t index = 0; index < images.size(); ++index) {
        Assign(index, AssetBundleDatabase::LoadAllAssets(spriteReferences[index].guid.Guid()));
    }
}

void TextureBundleCache::OnValidate(Validation& validation) {
    // LoadAll indexes spriteReferences with the positions of images, so a shorter list would be
    // read past its end.
    validation.Expect(images.size() == spriteReferences.size(), "each image needs one sprite reference");
}

Steps TextureBundleCache::LoadAllAsync() {
    Log::Info("TEXTURE CACHE: Testing Async texture load");
    std::map<size_t, Request<std::vector<Ref<Object>>>> pending;
    for (size_t index = 0; index < images.size(); ++index) {
        pending.emplace(index, AssetBundleDatabase::LoadAllAssetAsync(spriteReferences[index].guid.Guid()));
    }
    while (!pending.empty()) {
        // Sheets may arrive in any order, and the map key remembers which image each belongs to.
        // An entry goes once its request no longer waits, resolved or failed, so a failure cannot
        // keep the loop running; one that ends without assets leaves its image as it was.
        std::erase_if(pending, [this](const auto& entry) {
            const auto& [index, request] = entry;
            if (!request.Value().empty()) Assign(index, request.Value());
            return !request.IsWaiting();
        });
        co_yield NextFrame;
    }
}

void TextureBundleCache::Assign(size_t index, const std::vector<Ref<Object>>& sheet) const {
    const std::string& wanted = spriteReferences[index].spriteName;
    for (const Ref<Object>& asset : sheet) {
        const Ref<Sprite> sprite = asset.As<Sprite>();
        if (sprite && sprite->AssetName() == wanted) return images[index]->SetSprite(sprite);
    }
    Log::Warning("Failed to load sprite {} from bundle.", wanted);
}

}
