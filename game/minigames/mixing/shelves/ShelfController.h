#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

class MixingObjectGrabber;
class MixingRecipe;
class ShelfBase;

/// A scene's shelves, of which each recipe names one.
class ShelfController : public Component {
public:
    static void Reflect(TypeBuilder<ShelfController>& type);

    /// Only the first call counts.
    void Initialize(Ref<MixingObjectGrabber> grabber);
    void Populate(const Ref<const MixingRecipe>& recipe);
    void Clear();

    /// The one that was last populated.
    const Ref<ShelfBase>& CurrentShelf() const { return currentShelf; }
    const Ref<MixingObjectGrabber>& ObjectGrabber() const { return objectGrabber; }
    float ItemsAnimationDuration() const { return itemsAnimationDuration; }
    float ItemsTimeBetweenFirstLast() const { return itemsTimeBetweenFirstLast; }

private:
    std::vector<Ref<ShelfBase>> shelves;
    float itemsAnimationDuration = 1, itemsTimeBetweenFirstLast = 0.2f;

    Ref<MixingObjectGrabber> objectGrabber;
    bool isInitialized = false;
    Ref<ShelfBase> currentShelf;
};

}
