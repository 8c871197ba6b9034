/*
 * Shows the ingredients of a mix on a cake layer, through components that sit in the layer's
 * template. Their `Modify` asks the mixing result for an ingredient and then toggles the object,
 * swaps materials or fills slots with items. Spawned items are settled later, once the layer's
 * collider has been baked.
 */
#include "game/minigames/mixing/generators/MixingResultModifiers.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/minigames/core/cakes/deformation/DeformationComponents.h"
#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {
namespace {

// The ray starts 3 above the slot and is 10 long, so it finds a surface up to 7 below the slot as
// well.
constexpr float AlignmentRaycastOriginDistance = 3, AlignmentRaycastLength = 10;

}

void EnableIfIngredientIsPresent::Reflect(TypeBuilder<EnableIfIngredientIsPresent>& type) {
    using Self = EnableIfIngredientIsPresent;
    type.Base<Component>()
        .Field("mixingIngredient", &Self::mixingIngredient)
        .Required()
        .Shorthand()
        .Field("amount", &Self::amount);
}

void EnableIfIngredientIsPresent::Modify(const MixingResultGenerator&, const MixingResult& mixingResult) {
    // Works both ways: an object that the template has on is switched off when the ingredient is
    // missing or too scarce.
    Owner()->SetActive(mixingResult.HasIngredient(mixingIngredient, amount));
}

void SetMaterialIfIngredientPresent::Reflect(TypeBuilder<SetMaterialIfIngredientPresent>& type) {
    using Self = SetMaterialIfIngredientPresent;
    type.Base<Component>().Field("mixingIngredient", &Self::mixingIngredient).Required();
    type.Field("invert", &Self::invert)
        .Field("amount", &Self::amount)
        .Field("materialsToApply", &Self::materialsToApply);
    type.Field("renderer", &Self::renderer).Required();
}

void SetMaterialIfIngredientPresent::Modify(const MixingResultGenerator&, const MixingResult& mixingResult) {
    // Without `invert` the materials go on when the ingredient is there, with it when it isn't.
    // Otherwise the renderer keeps what it had.
    if (mixingResult.HasIngredient(mixingIngredient, amount) != invert) renderer->materials = materialsToApply;
}

void SpawnIfIngredientIsPresentItem::Reflect(TypeBuilder<SpawnIfIngredientIsPresentItem>& type) {
    using Self = SpawnIfIngredientIsPresentItem;
    type.Field("requiredIngredientConfig", &Self::requiredIngredientConfig).Required();
    type.Field("requiredIngredientCount", &Self::requiredIngredientCount)
        .Field("visualGameObject", &Self::visualGameObject);
}

void SpawnIfIngredientIsPresentConfig::Reflect(TypeBuilder<SpawnIfIngredientIsPresentConfig>& type) {
    type.Base<EnumItem>().Field("items", &SpawnIfIngredientIsPresentConfig::items);
}

void SpawnIfIngredientIsPresent::Reflect(TypeBuilder<SpawnIfIngredientIsPresent>& type) {
    using Self = SpawnIfIngredientIsPresent;
    type.Base<Component>().Field("itemsToSpawn", &Self::itemsToSpawn).Required();
    type.Field("itemSlots", &Self::itemSlots).Field("deformationCollider", &Self::deformationCollider);
}

void SpawnIfIngredientIsPresent::Modify(const MixingResultGenerator&, const MixingResult& mixingResult) {
    // Moves on only when an item is spawned, so skipped ones leave no gap: if the second of three
    // is missing from the mix, the third takes the second slot. Items beyond the last slot are
    // dropped.
    auto slot = itemSlots.begin();
    for (const SpawnIfIngredientIsPresentItem& item : itemsToSpawn->items) {
        if (slot == itemSlots.end()) break;
        if (!item.visualGameObject ||
            !mixingResult.HasSolidIngredient(item.requiredIngredientConfig, item.requiredIngredientCount))
            continue;
        ResetLocal(Instantiate(item.visualGameObject.Get(), *slot++));
    }
    // The slots can only be aligned once there is a baked surface to hit. Without a collider they
    // stay where the template puts them.
    if (deformationCollider)
        collisionBaked = deformationCollider->OnCollisionBaked +=
            {this, &SpawnIfIngredientIsPresent::AlignItemsToSurface};
}

void SpawnIfIngredientIsPresent::OnDestroy() {
    // Ends the subscription, so that a later bake doesn't call into a destroyed component.
    collisionBaked.Reset();
}

void SpawnIfIngredientIsPresent::AlignItemsToSurface() {
    for (const Ref<SceneObject>& slot : itemSlots) {
        const Ray inwards{slot->Position() + slot->Up() * AlignmentRaycastOriginDistance, -slot->Up()};
        // A slot whose ray misses keeps its pose.
        if (const auto hit = deformationCollider->Raycast(inwards, AlignmentRaycastLength)) {
            // Applied on top of the slot's own rotation, so it tilts onto the surface but keeps
            // the turn it was given in the template.
            slot->SetPose(hit->point, FromToRotation(slot->Up(), hit->normal) * slot->Rotation());
        }
    }
}

}
