/*
 * Hands objects over to their Refs and clones assets through reflection.
 */
#include "engine/assets/Asset.h"

#include "engine/core/Error.h"
#include "engine/core/Reflection.h"
#include "engine/core/reflection/CopyFields.h"

namespace Corvane::Engine {

void Asset::Reflect(TypeBuilder<Asset>& type) {
    type.Base<Object>();
}

std::string Asset::Describe() const {
    return assetName.empty() ? Object::Describe() : fmt::format("{} {}", Object::Describe(), assetName);
}

Ref<Object> AdoptAsset(std::unique_ptr<Object> asset) {
    // The Ref comes first, so the object has a holder before its Refs become its owners.
    const Ref<Object> held = asset.get();
    asset.release()->GetLifeline().ownedByRefs = true;
    return held;
}

Ref<Asset> CloneAsset(const Asset& original) {
    const TypeInfo& type = original.Type();
    if (!type.createObject) throw InvalidOperationError("{} can't be cloned", original.Describe());
    const Ref<Asset> clone = AdoptAsset(type.createObject()).As<Asset>();
    // Asset::Reflect registers no fields of its own, so the name is carried over by hand.
    clone->SetAssetName(original.AssetName());
    CopyFields(InstanceOf(original), InstanceOf(*clone));
    return clone;
}

}
