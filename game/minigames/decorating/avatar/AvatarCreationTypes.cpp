/*
 * Registers the avatar creation types with the reflection system through three Types::Add calls.
 * The configs go first, then the slots, spawner and game that work with them, and last the
 * visualizers, windows and prompts. A new avatar type with a Reflect method belongs here too.
 */
#include "game/minigames/decorating/avatar/AvatarCreationTypes.h"

#include "engine/core/Reflection.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/minigames/decorating/avatar/AvatarCreationWindows.h"

namespace Corvane::Project {

void RegisterAvatarCreationTypes() {
    Types::Add<AvatarItemConfig, AvatarItemConfigs, AvatarItemGroupConfig, AvatarItemGroupConfigs, AvatarBaseConfig,
               AvatarBaseConfigs>();
    Types::Add<AvatarItemSlot, AvatarItemGroupContainer, AvatarItemSpawner, DecorationContainerSelectionHandler,
               AvatarCreationGame>();
    Types::Add<AvatarBaseRootVisualizer, AvatarBaseListVisualizer, AvatarBaseDisplayImageVisualizer,
               AvatarBaseSelectionVisualizer, AvatarBaseSelectionHandler, MpSelectAvatarBaseWindow,
               MpCreateAvatarWindow, MpFinaliseAvatarWindow, GamePromptsGuiAvatarCreation>();
}

}
