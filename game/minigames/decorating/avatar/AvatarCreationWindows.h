/*
 * Declares the figure model, the small visualizers that draw it in a list, and the windows that
 * lead from choosing a figure to naming the avatar. AvatarBase holds the selected state; the
 * visualizers read it and the click handler changes it, so neither keeps a copy. Each window
 * derives from WindowLoadableWithContext and shares its progress through CreateAvatarContext.
 * Subscriptions are kept as members, so their owners decide when listening ends.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/hud/feedback/GamePromptsGui.h"
#include "game/multiplayer/avatar/CreateAvatarContext.h"
#include "game/ui/lists/ListGuiVisualizer.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
// Only held through Ref in this header, so a forward declaration is enough; the source file
// includes the full type.
class UiImage;
}

namespace Corvane::Project {

class AvatarBaseConfig;
class AvatarCreationGame;
class GameTimerVisualizer;
class PrettyButton;
class PrettyInputField;
class SlideButton;

/// One figure on the base screen.
class AvatarBase final : public IAvatarBase {
public:
    explicit AvatarBase(Ref<AvatarBaseConfig> config) : config(std::move(config)) {}

    Ref<DecorationConfig> GetDecorationConfig() const override;
    Ref<Sprite> DisplayImage() const override;
    bool IsSelected() const override { return isSelected; }
    void Select() override;
    void Deselect() override;

private:
    // Source of both the decoration and the preview picture; the figure adds only the selection to
    // it.
    Ref<AvatarBaseConfig> config;
    // Changes only in Select and Deselect, which is what keeps their events to one per real
    // change.
    bool isSelected = false;
};

// The root of one list entry: it carries the figure that AvatarBaseSelectionHandler reads on a
// click.
class AvatarBaseRootVisualizer final : public TypedRootDataVisualizer<IAvatarBase> {};

using IAvatarBaseListGui = ISelectableListGui<IAvatarBase>;

// Ties the selectable list to figures and their entry type; its ItemSelected event is what the
// choosing window listens to.
class AvatarBaseListVisualizer final : public SelectableListGuiVisualizer<IAvatarBase, AvatarBaseRootVisualizer> {};

// Shows the figure's preview picture. When there is no data it leaves the image as it was.
class AvatarBaseDisplayImageVisualizer final : public DataVisualizer<IAvatarBase> {
public:
    static void Reflect(TypeBuilder<AvatarBaseDisplayImageVisualizer>& type);

private:
    void OnDisplay() override;
    Ref<UiImage> image;
};

/// The highlight of the chosen figure.
class AvatarBaseSelectionVisualizer final : public DataVisualizer<IAvatarBase> {
public:
    static void Reflect(TypeBuilder<AvatarBaseSelectionVisualizer>& type);

private:
    void OnCreateVisualizer() override;
    void OnDisplay() override;
    // A whole scene object rather than an image component, since the highlight is only switched on
    // and off and never given another sprite.
    Ref<SceneObject> image;
};

// Turns a pointer click on an entry into a selection of the figure held by that entry's root.
class AvatarBaseSelectionHandler final : public Component, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<AvatarBaseSelectionHandler>& type);
    void OnPointerClick(const PointerEventData& event) override;

private:
    // Required, because OnPointerClick uses it without a null check.
    Ref<AvatarBaseRootVisualizer> avatarBaseRootVisualizer;
};

/// Lists the figures; confirming one moves on to decorating it.
class MpSelectAvatarBaseWindow final : public WindowLoadableWithContext<CreateAvatarContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpSelectAvatarBaseWindow>& type);

    Ref<AvatarBaseListVisualizer> List() const { return avatarBaseListGui; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnItemSelected(Ref<IAvatarBase> item);

    Ref<PrettyButton> confirmButton, backButton;
    Ref<AvatarBaseListVisualizer> avatarBaseListGui;
    // Null from each show until the player picks a figure, which is what holds the confirm button
    // back.
    Ref<IAvatarBase> selectedAvatarBase;
    /// What the list shows, while it is shown.
    std::vector<std::shared_ptr<AvatarBase>> bases;
    // Lasts from OnCreate to OnDestroy, across any number of shows.
    Subscription itemSelected;
};

/// Over the decorating scene: the time left, the tray's arrows and the slide that ends it.
class MpCreateAvatarWindow final : public WindowLoadableWithContext<CreateAvatarContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpCreateAvatarWindow>& type);

    Ref<PrettyButton> PreviousButton() const { return previousButton; }
    Ref<PrettyButton> NextButton() const { return nextButton; }
    Ref<SlideButton> GetSlideButton() const { return slideButton; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnUpdate() override;
    void OnPrevious();
    void OnNext();
    void RefreshArrows();
    // Serves two events, one carrying an index and one a count. The number is ignored because
    // RefreshArrows needs both values and reads them from the context.
    void OnIndexOrCountChanged(int) { RefreshArrows(); }
    void OnStartTimer();
    // Leaves the visualizer bound to its timer; only the redrawing in OnUpdate stops.
    void OnTimerStopped() { timerStarted = false; }
    void OnFinishedDrag(bool completed);

    Ref<GameTimerVisualizer> gameTimerVisualizer;
    Ref<PrettyButton> previousButton, nextButton;
    Ref<SlideButton> slideButton;
    // Gates the redraw in OnUpdate, so the visualizer isn't drawn before it has been given a timer
    // context.
    bool timerStarted = false;
    /// The context that it listens to now.
    std::shared_ptr<CreateAvatarContext> listening;
    // On the slide button, unlike the four below, which are on the context in listening and must
    // be reset before it is replaced.
    Subscription finishedDrag;
    Subscription startTimer;
    Subscription timerStopped;
    Subscription selectedIndexChanged;
    Subscription itemCountUpdated;
};

/// The name under which the others will see the player.
class MpFinaliseAvatarWindow final : public WindowLoadableWithContext<CreateAvatarContext> {
public:
    static void Reflect(TypeBuilder<MpFinaliseAvatarWindow>& type);

    Ref<PrettyInputField> NameInput() const { return displayNameInput; }
    Ref<PrettyButton> ContinueButton() const { return continueButton; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnValueChanged(const std::string& value);
    void OnContinue();

    Ref<PrettyInputField> displayNameInput;
    Ref<PrettyButton> continueButton;
    Ref<UiImage> avatarImage;
    // The sprite the image had at first show, kept as the fallback for when no avatar picture
    // exists.
    Ref<Sprite> avatarSprite;
    Subscription valueChanged;
};

/// The prompts of the avatar creation scene.
class GamePromptsGuiAvatarCreation final : public GamePromptsGuiBase {
    void RegisterEvents() override;
    void DeregisterEvents() override;

    // Set only between RegisterEvents and DeregisterEvents, and null if no avatar creation game
    // was found.
    Ref<AvatarCreationGame> game;
    Subscription showPrompt;
    Subscription hidePrompt;
};

}
