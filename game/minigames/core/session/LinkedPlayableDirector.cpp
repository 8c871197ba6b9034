/*
 * Drives a timeline and puts a scene object into its control tracks at run time. Stopping goes
 * through StopAt for both ends, while pausing only sets the speed to 0, so that Resume goes on
 * from the same place.
 */
#include "game/minigames/core/session/LinkedPlayableDirector.h"

#include "engine/animation/timeline/Tracks.h"
#include "engine/core/Reflection.h"

namespace Corvane::Project {

void LinkedPlayableDirector::Reflect(TypeBuilder<LinkedPlayableDirector>& type) {
    type.Base<Component>()
        .Field("timeline", &LinkedPlayableDirector::timeline)
        .Required()
        .Field("linkedControlTrackName", &LinkedPlayableDirector::linkedControlTrackName);
}

void LinkedPlayableDirector::StopAt(float seconds) {
    timeline->Stop();
    timeline->SetTime(seconds);
    // A stopped timeline does not advance by itself, so the frame at the new time has to be
    // evaluated here.
    timeline->Evaluate();
}

void LinkedPlayableDirector::LinkPlayable(Ref<SceneObject> object) {
    for (const std::shared_ptr<TimelineTrack>& track : timeline->Tracks()) {
        const auto control = std::dynamic_pointer_cast<ControlTrack>(track);
        // Each control track of that name gets the object. If none matches, nothing happens and
        // nothing is logged.
        if (control && control->name == linkedControlTrackName) control->SetSource(object);
    }
}

}
