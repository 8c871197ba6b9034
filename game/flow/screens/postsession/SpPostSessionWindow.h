#pragma once

#include "engine/core/Subscription.h"
#include "framework/core/routines/Routine.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Engine {
class CanvasGroup;
}

namespace Corvane::Project {

class DialogueConfig;
class PrettyButton;
class SinglePlayerRewardBaseRootVisualizer;

class SpPostSessionContext final : public Object {
public:
    /// There is a picture, and it is not being shared just now.
    bool IsShareAvailable() const { return isShareAvailable; }
    void SetIsShareAvailable(bool value);
    /// The remote configuration allows sharing at all.
    bool IsSharingEnabled() const;

    SafeEvent<> NextClicked, ReplayClicked, MenuClicked, ShareClicked;
    SafeEvent<bool> IsShareAvailableChanged;

private:
    bool isShareAvailable = false;
};

/// Over the finished cake: what to do next, and what sharing it would earn. The choices come once Tavia has had her say
/// about the cake, as she would stand in front of them.
class SpPostSessionWindow final : public WindowLoadableWithContext<SpPostSessionContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<SpPostSessionWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnShareClicked();
    Steps TellOutro(Ref<DialogueConfig> outro);
    void ShowChoices(bool atOnce);

    Ref<SinglePlayerRewardBaseRootVisualizer> shareRewardBaseRootVisualizer;
    /// The buttons and the share reward.
    Ref<CanvasGroup> choices;
    Ref<PrettyButton> nextButton, replayButton, menuButton, shareButton;
    Routine outroRoutine;
    Subscription shareAvailability;
};

}
