#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"
#include "framework/ui/windows/WindowListeners.h"
#include "game/distractions/DistractionConfig.h"
#include "game/ui/windows/WindowWithContext.h"
#include "net/ILobby.h"

// The screens of a distraction turn: the offer to the distractor, the wait of the others, the choice of a victim and
// the notice of what happened, which every player sees for five seconds.
namespace Corvane::Engine {
class UiImage;
}

namespace Corvane::Project {

class PlayerRootVisualizer;
class PrettyButton;
class SelectablePlayer;
class SelectablePlayerListVisualizer;
class StyledText;
class FontStyle;

/// What the distractor was handed; they use it or turn it down.
class DistractionConfirmContext final : public Object {
public:
    Ref<DistractionConfig> selectedDistraction;

    void DispatchDistractionConfirmed() { DistractionConfirmed.Dispatch(); }
    void DispatchDistractionRejected() { DistractionRejected.Dispatch(); }

    SafeEvent<> DistractionConfirmed, DistractionRejected;
};

/// Who was handed which distraction, for the others while they wait.
class DistractionAppearContext final : public Object {
public:
    /// May be null when this device does not know the distractor.
    std::shared_ptr<IPlayer> selectedPlayer;
    Ref<DistractionConfig> selectedDistraction;
};

class DistractionTargetContext final : public Object {
public:
    void DispatchPlayerSelected(const std::shared_ptr<IPlayer>& player) { PlayerSelected.Dispatch(player); }

    SafeEvent<std::shared_ptr<IPlayer>> PlayerSelected;
};

/// The outcome of the turn, as every notice shows it.
class DistractionGivenContext final : public Object {
public:
    /// In seconds.
    static constexpr float POPUP_VISIBLE_DURATION = 5.0f;

    bool Accepted = false;
    bool Rejected = false;
    Ref<DistractionConfig> Config;
    std::shared_ptr<IPlayer> Distractor;
    /// None when there is no single target.
    std::shared_ptr<IPlayer> TargetPlayer;

    DistractionTarget GetDistractionTarget() const { return Config->Target(); }
    void DispatchFinished() { Finished.Dispatch(); }

    /// The notice has begun to close.
    SafeEvent<> Finished;
};

/// The distractor's offer: the distraction, use it or not. The state closes it.
class MpDistractionConfirmWindow final : public WindowLoadableWithContext<DistractionConfirmContext> {
public:
    static void Reflect(TypeBuilder<MpDistractionConfirmWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;

    Ref<RootDataVisualizer> distractionVisualizer;
    Ref<PrettyButton> acceptButton, rejectButton;
};

/// The others' wait: who has a distraction, and which. The state closes it.
class MpDistractionAppearWindow final : public WindowLoadableWithContext<DistractionAppearContext> {
public:
    static void Reflect(TypeBuilder<MpDistractionAppearWindow>& type);

private:
    void OnWindowShow() override;

    Ref<PlayerRootVisualizer> playerRootVisualizer;
    Ref<RootDataVisualizer> distractionVisualizer;
};

/// The distractor picks one of the room's other known players, also one who has left.
class MpDistractionTargetWindow final : public WindowLoadableWithContext<DistractionTargetContext>,
                                        public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpDistractionTargetWindow>& type);

    const std::shared_ptr<IPlayer>& SelectedPlayer() const { return selectedPlayer; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnPlayerSelected(Ref<SelectablePlayer> selected);

    Ref<SelectablePlayerListVisualizer> list;
    std::shared_ptr<IPlayer> selectedPlayer;
    Subscription playerSelected;
};

/// A notice of the outcome: the distractor, a description with the distraction's name in place of "{[0]}", and
/// sometimes the victim. It closes itself after five seconds and then says so.
class MpDistractionUsedBaseWindow : public WindowLoadableWithContext<DistractionGivenContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<MpDistractionUsedBaseWindow>& type);

    /// The term with every "{[0]}" replaced by the name.
    static std::string Describe(const std::string& translated, const std::string& distractionName);

protected:
    virtual std::string GetDescriptionLocalizationKey() const = 0;
    /// Whether the notice shows the context's target.
    virtual bool ShowsTarget() const { return false; }

private:
    void OnWindowShow() override;
    void OnWindowHide() override;
    Steps CloseLater();

    Ref<StyledText> descriptionText;
    Ref<FontStyle> descriptionFontStyle;
    Ref<PlayerRootVisualizer> distractorPlayer, targetPlayer;
    /// Optional: the distraction's picture and name, and a bar that runs down with the time left.
    Ref<RootDataVisualizer> distractionVisualizer;
    Ref<UiImage> timeLeft;
    Routine closing;
};

#define CREMIO_DISTRACTION_NOTICE(Name, Term, WithTarget)                                                              \
    class Name final : public MpDistractionUsedBaseWindow {                                                            \
    public:                                                                                                            \
        static void Reflect(TypeBuilder<Name>& type) {                                                                 \
            type.Base<MpDistractionUsedBaseWindow>();                                                                  \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        std::string GetDescriptionLocalizationKey() const override {                                                   \
            return Term;                                                                                               \
        }                                                                                                              \
        bool ShowsTarget() const override {                                                                            \
            return WithTarget;                                                                                         \
        }                                                                                                              \
    };

CREMIO_DISTRACTION_NOTICE(MpDistractionRejectedWindow, "MpDistractionRejectedWindow.Description", false)
CREMIO_DISTRACTION_NOTICE(MpDistractionGivenToEveryoneWindow, "MpDistractionGivenToEveryoneWindow.Description", false)
CREMIO_DISTRACTION_NOTICE(MpDistractionGivenToPlayerWindow, "MpDistractionGivenToPlayerWindow.Description", true)
CREMIO_DISTRACTION_NOTICE(MpDistractionUsedOnEveryoneWindow, "MpDistractionUsedOnEveryoneWindow.Description", false)
CREMIO_DISTRACTION_NOTICE(MpDistractionUsedOnPlayerWindow, "MpDistractionUsedOnPlayerWindow.Description", true)
CREMIO_DISTRACTION_NOTICE(MpDistractionUsedOnYouWindow, "MpDistractionUsedOnYouWindow.Description", false)

#undef CREMIO_DISTRACTION_NOTICE

class DistractionConfigRootVisualizer final : public TypedRootDataVisualizer<DistractionConfig> {};

class DistractionConfigDisplayNameVisualizer final : public DataVisualizer<DistractionConfig> {
public:
    static void Reflect(TypeBuilder<DistractionConfigDisplayNameVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<StyledText> text;
};

class DistractionConfigDisplayImageVisualizer final : public DataVisualizer<DistractionConfig> {
public:
    static void Reflect(TypeBuilder<DistractionConfigDisplayImageVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<UiImage> image;
};

}
