#pragma once

#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "game/ui/carousel/CarouselVisualizer.h"
#include "game/ui/lists/TextVisualizers.h"
#include "net/ILobby.h"

namespace Corvane::Engine {
class Sprite;
class UiImage;
}

namespace Corvane::Project {

/// The player's name as every screen shows it: at most `MaxDisplayNameLength` characters (see DisplayName.h). Show it
/// as literal text, or as a parameter, never as markup.
std::string ShownName(const IPlayer& player);

/// Lets a screen show its players without knowing whether as a list or as a carousel.
class IPlayerListGui {
public:
    virtual ~IPlayerListGui() = default;
    /// A player who is there already is ignored.
    virtual void Add(Held<IPlayer> player) = 0;
    virtual bool Remove(Held<IPlayer> player) = 0;
    virtual void Clear() = 0;
    virtual void Display() = 0;
};

class PlayerRootVisualizer final : public TypedRootDataVisualizer<IPlayer> {};

/// The other players' widgets stay as they are when one comes or goes.
class PlayerListVisualizer final : public TypedListVisualizerComponent<IPlayer, PlayerRootVisualizer>,
                                   public IPlayerListGui {
public:
    void Add(Held<IPlayer> player) override;
    bool Remove(Held<IPlayer> player) override;
    void Clear() override;
    void Display() override { Refresh(); }

private:
    std::vector<Held<IPlayer>> players;
};

class PlayerListCarouselVisualizer final : public CarouselVisualizer<IPlayer>, public IPlayerListGui {
public:
    void Add(Held<IPlayer> player) override { CarouselVisualizer::Add(player); }
    bool Remove(Held<IPlayer> player) override { return CarouselVisualizer::Remove(player); }
    void Clear() override { CarouselVisualizer::Clear(); }
    void Display() override { CarouselVisualizer::Display(); }
};

/// Tags in a name are shown as they were typed.
class PlayerNameVisualizer final : public BaseTextVisualizer<IPlayer> {
    std::string GetText() const override;
    void OnDisplay() override { text->SetLiteralText(Data() ? GetText() : " "); }
};

/// A player without an avatar gets the picture that the image started with.
class PlayerAvatarVisualizer final : public DataVisualizer<IPlayer> {
public:
    static void Reflect(TypeBuilder<PlayerAvatarVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<UiImage> image;
    Ref<Sprite> placeholder;
    Ref<Sprite> avatarSprite;
};

}
