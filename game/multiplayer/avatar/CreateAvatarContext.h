#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/ui/lists/ListGuiVisualizer.h"

namespace Corvane::Engine {
class Sprite;
class Texture;
}

namespace Corvane::Project {

class DecorationConfig;
class GameTimerContext;
class PromptId;

/// A figure that a player can decorate into their avatar.
class IAvatarBase : public Object, public ISelectable<IAvatarBase> {
public:
    virtual Ref<DecorationConfig> GetDecorationConfig() const = 0;
    virtual Ref<Sprite> DisplayImage() const = 0;
};

/// Everything of one avatar creation, shared by the create-avatar state, its three screens and the decorating game.
/// Each `Dispatch` sets its value before it raises its event.
class CreateAvatarContext final : public Object {
public:
    void DispatchConfirm() { Confirm.Dispatch(); }
    void DispatchGoBack() { GoBack.Dispatch(); }
    void DispatchStartTimer() { StartTimer.Dispatch(); }
    void DispatchTimerStopped() { TimerStopped.Dispatch(); }
    void DispatchAvatarCreated(Ref<Texture> avatar) {
        createdAvatar = avatar;
        AvatarCreated.Dispatch(avatar);
    }
    void DispatchDisplayNameSelected(const std::string& name) {
        selectedDisplayName = name;
        DisplayNameSelected.Dispatch(name);
    }
    void DispatchSelectedIndexChanged(int index) {
        OnBeforeSelectedIndexChangeEvent.Dispatch();
        selectedIndex = index;
        SelectedIndexChanged.Dispatch(index);
    }
    void DispatchItemCountUpdated(int count) {
        itemCount = count;
        ItemCountUpdated.Dispatch(count);
    }
    void DispatchSlideToComplete() { SlideToComplete.Dispatch(); }

    int SelectedIndex() const { return selectedIndex; }
    int ItemCount() const { return itemCount; }
    const Held<IAvatarBase>& SelectedAvatarBase() const { return selectedAvatarBase; }
    /// Raises nothing.
    void SetSelectedAvatarBase(Held<IAvatarBase> base) { selectedAvatarBase = std::move(base); }
    const Ref<Texture>& CreatedAvatar() const { return createdAvatar; }
    const std::string& SelectedDisplayName() const { return selectedDisplayName; }
    /// The name that the name screen starts with: one this player already had. Raises nothing.
    const std::string& OfferedDisplayName() const { return offeredDisplayName; }
    void SetOfferedDisplayName(std::string name) { offeredDisplayName = std::move(name); }
    float OffsetPerItem() const { return offsetPerItem; }
    void SetOffsetPerItem(float offset) { offsetPerItem = offset; }

    SafeEvent<> Confirm, GoBack, StartTimer, TimerStopped;
    SafeEvent<Ref<Texture>> AvatarCreated;
    SafeEvent<const std::string&> DisplayNameSelected;
    SafeEvent<> OnBeforeSelectedIndexChangeEvent;
    SafeEvent<int> SelectedIndexChanged, ItemCountUpdated;
    SafeEvent<> SlideToComplete;

    /// What the decorating screen's timer shows; set before `StartTimer`.
    std::shared_ptr<GameTimerContext> gameTimerContext;

private:
    int selectedIndex = 0;
    int itemCount = 0;
    /// Outlives the base screen's list, which goes when that screen hides.
    Held<IAvatarBase> selectedAvatarBase;
    Ref<Texture> createdAvatar;
    std::string selectedDisplayName;
    std::string offeredDisplayName;
    float offsetPerItem = 0;
};

/// The scene in which a player decorates their avatar: a service while it is loaded.
class IAvatarCreationGame {
public:
    virtual ~IAvatarCreationGame() = default;
    virtual void StartGame(std::shared_ptr<CreateAvatarContext> context) = 0;
    /// Takes the picture, which arrives as the context's `AvatarCreated`. Only the first call counts.
    virtual void StopGame() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void DispatchOnShowPromptEvent(const Ref<PromptId>& promptId) = 0;
    virtual void DispatchOnHidePromptEvent() = 0;
};

}
