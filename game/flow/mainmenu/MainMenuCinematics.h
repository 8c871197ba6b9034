#pragma once

#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"

namespace Corvane::Engine {
class TimelinePlayer;
}

namespace Corvane::Project {

class CameraID;

/// The camera moves of the main-menu scene: a service while that scene is loaded. An `instant` one shows its last
/// frame and completes inside the call.
class IMainMenuCinematics {
public:
    virtual ~IMainMenuCinematics() = default;
    /// The only one that leaves the others running.
    virtual void PlayIntroCinematic(bool instant) = 0;
    virtual void PlaySpCinematic(bool instant) = 0;
    virtual void PlayMpCinematic(bool instant) = 0;
    virtual void PlayAvatarCreationCinematic(bool instant) = 0;
    /// Where the single-player cinematic leads.
    virtual Ref<CameraID> SpCinematicTargetCamera() const = 0;
    /// Rewinds them all. None of them completes.
    virtual void StopAllTimelines() = 0;

    SafeEvent<> OnIntroCinematicCompleted, OnSpCinematicCompleted, OnMpCinematicCompleted,
        OnAvatarCreationCinematicCompleted;
};

class MainMenuCinematics final : public Component, public IMainMenuCinematics {
public:
    static void Reflect(TypeBuilder<MainMenuCinematics>& type);

    void PlayIntroCinematic(bool instant) override;
    void PlaySpCinematic(bool instant) override;
    void PlayMpCinematic(bool instant) override;
    void PlayAvatarCreationCinematic(bool instant) override;
    Ref<CameraID> SpCinematicTargetCamera() const override;
    void StopAllTimelines() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Play(Ref<TimelinePlayer> timeline, Routine& routine, SafeEvent<>& completed, bool instant);

    Ref<TimelinePlayer> introTimeline, spTimeline, mpTimeline, avatarCreationTimeline;
    Routine introTimelineRoutine, spTimelineRoutine, mpTimelineRoutine, avatarCreationTimelineRoutine;
};

}
