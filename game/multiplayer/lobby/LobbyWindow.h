#pragma once

#include "engine/core/Subscription.h"
#include "framework/assets/AssetReference.h"
#include "game/multiplayer/lobby/LobbyContext.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/windows/WindowWithContext.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class RectTransform;
class UiImage;
class Font;
class TextMaterial;
}

namespace Corvane::Project {

class GameModeButton;
class GameModeRootDataVisualizer;
class PrettyButton;
class StyledText;

/// The countdown's big digits, with a beat for each.
class LobbyCountDownGui final : public Component {
public:
    static void Reflect(TypeBuilder<LobbyCountDownGui>& type);

    void ShowCountdown(int number);

private:
    void OnCreate() override;

    Ref<Animator> countdownAnimator;
    Ref<StyledText> numberText;
    AudioPlayableOneShot countdownSound;
};

/// The players of the room with their avatars and whether they are ready, the code, the mode and what the room waits
/// for. Only the host can go on, once everyone is there and ready.
class MpLobbyWindow final : public WindowLoadableWithContext<MpLobbyContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpLobbyWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    /// Until the window hides.
    void ListenToContext();
    void RefreshPlayerList();
    void RefreshHost();
    void RefreshContinueButton();
    void RefreshDescription();
    /// The first connected player who is not in the lobby yet, or none.
    std::shared_ptr<IPlayer> FirstNotInLobby() const;
    /// The first other player whose game is in the background, or none.
    std::shared_ptr<IPlayer> FirstSwitchedAway() const;
    void RefreshGameMode();
    void ApplyInteractionRule();
    void RefreshRoom();
    void OnPlayerAdded(std::shared_ptr<IPlayer> player);
    void OnPlayerRemoved(std::shared_ptr<IPlayer> player);
    void OnInteractionChanged(bool) { ApplyInteractionRule(); }
    void OnCountDownDigit(int digit);

    Ref<PrettyButton> backButton, continueButton;
    Ref<SceneObject> continueButtonContainer;
    Ref<Localize> descriptionLocalize;
    /// The description's font and material as the window was made: a term that chose another font leaves it there.
    Ref<Font> descriptionFontAsset;
    Ref<TextMaterial> descriptionFontMaterial;
    Ref<GameModeRootDataVisualizer> gameModeRootDataVisualizer;
    Ref<GameModeButton> gameModeButton;
    Ref<PlayerListVisualizer> playerListGui;
    std::vector<Subscription> listening;
    Ref<LobbyCountDownGui> countDownGui;
};

/// The room's code, when its window shows.
class RoomCodeLabel final : public Component, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<RoomCodeLabel>& type);

private:
    void OnWindowShow(const AnyObject& context) override;

    Ref<StyledText> text;
};

/// Puts the code after its caption in the language's reading order.
class RoomCodeLabelDescriptionAligner final : public Component, public IOnWindowShow {
public:
    static void Reflect(TypeBuilder<RoomCodeLabelDescriptionAligner>& type);

private:
    void OnWindowShow(const AnyObject& context) override;

    Ref<RectTransform> descriptionTransform, codeTransform;
};

/// The player's avatar, or a picture that says it is on its way.
class LobbyPlayerAvatarVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<LobbyPlayerAvatarVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> avatarImage;
    AssetReferenceSprite loadingSprite;
    Ref<Sprite> avatarSprite;
    Ref<Texture> shownAvatar;
};

/// A bubble while the player has switched away from the game.
class PlayerAppFocusVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<PlayerAppFocusVisualizer>& type);

    void SetIsInBackground(bool value);

private:
    void OnCreate() override { SetIsInBackground(false); }
    void OnDisplay() override;
    void OnRelease() override { SetIsInBackground(false); }

    Ref<SceneObject> speechBubble;
};

/// Shows the whole row again whenever one of its player's values changes.
class PropertyUpdatedPlayerVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<PropertyUpdatedPlayerVisualizer>& type);

private:
    void OnInitialize() override;
    void OnRelease() override;
    void OnPropertyUpdated(std::shared_ptr<IPlayer>, const std::string&);

    Ref<RootDataVisualizer> rootVisualizer;
    std::shared_ptr<IPlayer> listenedTo;
    Subscription customPropertyUpdated;
};

}
