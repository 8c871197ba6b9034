/*
 * Plays the main menu's four camera timelines and raises a separate completion event for each. The
 * public Play methods differ only in the timeline, routine and event that they hand to the private
 * Play, which either finishes at once or runs the timeline with a callback. The object registers
 * itself as the IMainMenuCinematics service on creation and removes itself on destruction.
 */
#include "game/flow/mainmenu/MainMenuCinematics.h"

#include "engine/core/Reflection.h"
#include "framework/core/services/ServiceLocator.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/ui/animation/PlayableDirectorExtensions.h"
#include "presentation/cameras/CameraID.h"

namespace Corvane::Project {

void MainMenuCinematics::Reflect(TypeBuilder<MainMenuCinematics>& type) {
    using Self = MainMenuCinematics;
    type.Base<Component>().Field("introTimeline", &Self::introTimeline).Required();
    type.Field("spTimeline", &Self::spTimeline).Required().Field("mpTimeline", &Self::mpTimeline).Required();
    type.Field("avatarCreationTimeline", &Self::avatarCreationTimeline).Required();
}

void MainMenuCinematics::OnCreate() {
    // Done before registering, so that it cannot cut off a cinematic requested through the
    // service.
    StopAllTimelines();
    ServiceLocator::RegisterInstance<IMainMenuCinematics>(this);
}

void MainMenuCinematics::OnDestroy() {
    ServiceLocator::RemoveInstance<IMainMenuCinematics>(this);
}

void MainMenuCinematics::PlayIntroCinematic(bool instant) {
    Play(introTimeline, introTimelineRoutine, OnIntroCinematicCompleted, instant);
}

void MainMenuCinematics::PlaySpCinematic(bool instant) {
    Play(spTimeline, spTimelineRoutine, OnSpCinematicCompleted, instant);
}

void MainMenuCinematics::PlayMpCinematic(bool instant) {
    Play(mpTimeline, mpTimelineRoutine, OnMpCinematicCompleted, instant);
}

void MainMenuCinematics::PlayAvatarCreationCinematic(bool instant) {
    Play(avatarCreationTimeline, avatarCreationTimelineRoutine, OnAvatarCreationCinematicCompleted, instant);
}

// Fixed to Mexico's camera, whichever country is selected elsewhere.
Ref<CameraID> MainMenuCinematics::SpCinematicTargetCamera() const {
    return CountryConfig::Mexico()->CountrySelectCamera();
}

void MainMenuCinematics::StopAllTimelines() {
    for (const auto& timeline : {introTimeline, spTimeline, mpTimeline, avatarCreationTimeline})
        RewindAndStop(timeline);
    Routine::StopAndClear(introTimelineRoutine);
    Routine::StopAndClear(spTimelineRoutine);
    Routine::StopAndClear(mpTimelineRoutine);
    Routine::StopAndClear(avatarCreationTimelineRoutine);
}

// The callback keeps a reference to completed and may run after this call has returned, so pass an
// event that lives as long as this object, never a local one.
void MainMenuCinematics::Play(Ref<TimelinePlayer> timeline, Routine& routine, SafeEvent<>& completed, bool instant) {
    const auto complete = [timeline, &completed] {
        FinishAndStop(timeline);
        completed.Dispatch();
    };
    // Returns before the stop below, so no routine is started or cleared.
    if (instant) return complete();
    // Must come before playback starts, as it also rewinds the requested timeline and clears its
    // routine.
    if (timeline != introTimeline) StopAllTimelines();
    PlayWithCallback(timeline, routine, {this, complete});
}

}
