#pragma once

#include "framework/ui/windows/IWindowAnimationController.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"

namespace Corvane::Project {

/// A window's show and hide animation as one timeline: showing plays up to a point and holds, hiding plays on to the
/// end.
class WindowTimeline : public Component, public IWindowAnimationController {
public:
    enum class ShowMode { ShowUntilHideStartTime, ShowUntilInteractionBlockDuration };

    static void Reflect(TypeBuilder<WindowTimeline>& type);

    Steps ShowEnumerator() override;
    Steps HideEnumerator() override;
    void HideInstantly() override;
    bool CanShow() const override { return bool(timeline); }
    /// Where showing holds.
    float GetShowDurationInSeconds() const;

private:
    void OnValidate(Validation& validation) override;
    void OnDestroy() override { Routine::StopAndClear(pauseRoutine); }

    Ref<TimelinePlayer> timeline;
    /// The real seconds for which a showing window takes no input.
    float interactionBlockDuration = 0.5f;
    ShowMode showMode = ShowMode::ShowUntilHideStartTime;
    float hideStartTime = 0.5f;
    Routine pauseRoutine;
};

}
