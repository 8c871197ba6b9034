#pragma once

#include "framework/core/routines/Routine.h"
#include "game/ui/windows/WindowWithContext.h"

namespace Corvane::Project {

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

/// Over the finished cake: what to do next, and what sharing it would earn.
class SpPostSessionWindow final : public WindowLoadableWithContext<SpPostSessionContext>, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<SpPostSessionWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow() override;
    void OnWindowHide() override;
    void OnShareClicked();

    Ref<SinglePlayerRewardBaseRootVisualizer> shareRewardBaseRootVisualizer;
    Ref<PrettyButton> nextButton, replayButton, menuButton, shareButton;
    Routine outroRoutine;
};

}
