/*
 * Takes the sprite from the ingredient in the item copied at construction.
 */
#include "game/minigames/mixing/ui/MixingTodoItem.h"

#include "engine/render/Sprite.h"

namespace Corvane::Project {

Ref<Sprite> MixingTodoItem::GetVisualSprite() const {
    return item.ingredient->ClipboardSprite().Get();
}

}
