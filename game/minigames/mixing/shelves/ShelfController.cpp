/*
 * Picks the shelf that fits a recipe and passes populating and clearing on to it. `Initialize`
 * comes first, as the shelves get their timings and the grabber from this controller; after that,
 * `Clear` acts on whichever shelf was last populated.
 */
#include "game/minigames/mixing/shelves/ShelfController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/minigames/mixing/shelves/ShelfBase.h"

namespace Corvane::Project {

void ShelfController::Reflect(TypeBuilder<ShelfController>& type) {
    type.Base<Component>().Field("shelves", &ShelfController::shelves).Required();
    type.Field("itemsAnimationDuration", &ShelfController::itemsAnimationDuration);
    type.Field("itemsTimeBetweenFirstLast", &ShelfController::itemsTimeBetweenFirstLast);
}

void ShelfController::Initialize(Ref<MixingObjectGrabber> grabber) {
    if (std::exchange(isInitialized, true)) return;
    // Set before the shelves are initialized, so that they can already ask for it.
    objectGrabber = std::move(grabber);
    for (const Ref<ShelfBase>& shelf : shelves) shelf->Initialize(this);
}

void ShelfController::Populate(const Ref<const MixingRecipe>& recipe) {
    const Ref<ShelfTypeBase>& type = recipe->Shelf().shelfType;
    // Of two shelves of one type, the later one counts.
    const auto shelf = std::find_if(shelves.rbegin(), shelves.rend(),
                                    [&](const Ref<ShelfBase>& other) { return other->Type() == type; });
    // The current shelf stays as it was when no shelf matches.
    if (shelf == shelves.rend()) return Log::Error("Shelf of type {} does not exist", type ? type->Name() : "");
    (*shelf)->Populate(recipe);
    // Reached only if populating succeeded: a recipe whose settings don't suit the shelf throws
    // above and leaves the previous shelf current.
    currentShelf = *shelf;
}

void ShelfController::Clear() {
    // Before the first recipe there is no shelf to clear.
    if (currentShelf) currentShelf->Clear();
}

}
