/*
 * Lists players as widgets and fills in their names and avatars. The list keeps its own record of
 * players, which decides whether an add or a removal reaches the base component. Names pass
 * through a length cap before they are shown.
 */
#include "game/ui/lists/PlayerVisualizers.h"

#include "engine/ui/graphics/UiImage.h"
#include "framework/core/scenes/SpriteExtensions.h"
#include "game/multiplayer/avatar/DisplayName.h"

namespace Corvane::Project {

void PlayerListVisualizer::Add(Held<IPlayer> player) {
    if (std::ranges::count(players, player) > 0) return;
    players.push_back(player);
    ListVisualizerComponent::Add<PlayerRootVisualizer>(player);
}

bool PlayerListVisualizer::Remove(Held<IPlayer> player) {
    // For a player who is not in the record, the base component isn't asked.
    return std::erase(players, player) > 0 && ListVisualizerComponent::Remove(player);
}

void PlayerListVisualizer::Clear() {
    ListVisualizerComponent::Clear();
    players.clear();
}

std::string ShownName(const IPlayer& player) {
    // Another device's name may be of any length.
    return CapDisplayName(player.DisplayName());
}

std::string PlayerNameVisualizer::GetText() const {
    const std::string name = ShownName(*Data());
    return name.empty() ? " " : name;
}

void PlayerAvatarVisualizer::Reflect(TypeBuilder<PlayerAvatarVisualizer>& type) {
    type.Base<Component>().Field("image", &PlayerAvatarVisualizer::image).Shorthand().Required();
}

void PlayerAvatarVisualizer::OnDisplay() {
    // While an avatar is shown the image holds that, not its starting picture, so the placeholder
    // is read just when no avatar is up.
    if (!avatarSprite) placeholder = image->GetSprite();
    const Ref<Texture> avatar = Data() ? Data()->Avatar() : nullptr;
    avatarSprite = avatar ? ToSprite(avatar) : nullptr;
    image->SetSprite(avatarSprite ? avatarSprite : placeholder);
}

}
