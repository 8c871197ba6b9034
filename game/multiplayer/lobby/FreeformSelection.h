#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/ui/lists/TextVisualizers.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

namespace Corvane::Project {

class FreeformSequenceConfig;
class PrettyButton;

/// The host now shows this option.
struct FreeformSelectionChangedEvent {
    int selectedIndex = 0;
    static void Reflect(TypeBuilder<FreeformSelectionChangedEvent>& type) {
        type.Field("selectedIndex", &FreeformSelectionChangedEvent::selectedIndex);
    }
};

/// The host chose this free-form challenge; it travels as an enum item, and reads as empty where this build lacks it.
struct FreeformSelectionConfirmedEvent {
    Ref<MiniGameSequenceConfig> miniGameSequenceConfig;
    static void Reflect(TypeBuilder<FreeformSelectionConfirmedEvent>& type) {
        type.Field("miniGameSequenceConfig", &FreeformSelectionConfirmedEvent::miniGameSequenceConfig);
    }
};

/// The choice of a free-form theme, which every device of the room shows at once while the host browses.
class MpFreeformSelectionContext final : public Object {
public:
    /// Every free-form challenge that the interface offers, in the same order on every device.
    MpFreeformSelectionContext();

    /// Opens the selection. Without any theme there is nothing to choose, and it stays closed.
    void Start(int selectedIndex);
    void Stop(bool showCancellationMessage);
    /// The host's choice goes to everybody.
    void ConfirmSelection();
    void SelectPrevious() { SetSelectedIndex(selectedIndex - 1); }
    void SelectNext() { SetSelectedIndex(selectedIndex + 1); }

    bool IsActive() const { return isActive; }
    int SelectedIndex() const { return selectedIndex; }
    /// Wraps round; a change goes to everybody.
    void SetSelectedIndex(int value);
    bool CanSelect() const { return canSelect; }
    void SetCanSelect(bool value);
    int OptionCount() const { return int(freeformSequences.size()); }
    /// The free-form challenges that may be chosen: those not locked in the interface.
    static std::vector<Ref<FreeformSequenceConfig>> Options();
    /// Empty without options.
    Ref<FreeformSequenceConfig> SelectedItem() const;

    SafeEvent<> ButtonInteractabilityChanged, SelectionChanged;

private:
    int Wrapped(int index) const;
    void OnSelectionChanged(const FreeformSelectionChangedEvent& event);
    void OnHostSwitched(std::shared_ptr<IPlayer> host);

    std::vector<Ref<FreeformSequenceConfig>> freeformSequences;
    std::shared_ptr<ILobby> lobby;
    Subscription freeformSelectionChangedSubscription;
    bool isActive = false;
    int selectedIndex = 0;
    bool canSelect = true;
    Subscription hostSwitched;
};

class MpFreeformSelectionWindow final : public WindowLoadableWithContext<MpFreeformSelectionContext>,
                                        public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpFreeformSelectionWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void ApplyButtonRule();
    void ShowSelection(bool animate);
    void OnSelectionChanged() { ShowSelection(true); }

    Ref<PrettyButton> previousButton, nextButton, selectButton;
    Ref<Localize> themeLocalize;
    int shownIndex = 0;
    Subscription buttonInteractabilityChanged;
    Subscription selectionChanged;
};

class FreeformThemeRootDataVisualizer final : public TypedRootDataVisualizer<FreeformThemeConfig> {};

class FreeformThemeTitleVisualizer final : public BaseTermVisualizer<FreeformThemeConfig> {
    std::string GetTerm() const override { return Data()->ThemeKey(); }
};

}
