/*
 * Finds what lies under a screen position, in two ways. `RaycastUnderCursor` merges all the event
 * system's reports into one choice, and the object and interface queries are built on it.
 * `PhysicsRaycastUnderCursor` bypasses the event system and casts through the scene from the main
 * camera, which must exist.
 */
#include "game/minigames/core/interaction/RaycastHelper.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventSystem.h"
#include "game/Svc.h"
#include "presentation/cameras/CremioCameraService.h"

namespace Corvane::Project {

// Takes the reports in any order. With a scene hit at distance 2, then interface at 5, interface
// at 3 and a scene hit at 1, the choice goes from the first to the second to the third, and the
// last is skipped.
std::optional<RaycastResult> RaycastHelper::RaycastUnderCursor(LayerMask layers, Vector2 mousePosition,
                                                               bool includeTriggers) {
    std::optional<RaycastResult> choice;
    for (const RaycastResult& report : EventSystem::Current().RaycastAll(mousePosition)) {
        // Interface on a layer outside the mask is dropped here, so it hides nothing.
        if (!layers.Contains(report.object->Layer())) continue;
        const bool uiSeen = choice && choice->isUi;
        // The first piece of interface replaces a scene hit, however much nearer that is.
        if (report.isUi && !uiSeen) choice = report;
        // Only a strictly farther report is skipped, so at equal distances the later one wins.
        if ((uiSeen && !report.isUi) || (choice && report.distance > choice->distance)) continue;
        const Ref<Collider> collider = report.object->GetComponent<Collider>();
        if (includeTriggers || !collider || !collider->isTrigger) choice = report;
    }
    return choice;
}

Ref<SceneObject> RaycastHelper::GetGameObjectUnderCursor(LayerMask layers, Vector2 mousePosition,
                                                         bool includeTriggers) {
    const auto report = RaycastUnderCursor(layers, mousePosition, includeTriggers);
    return report ? report->object : nullptr;
}

bool RaycastHelper::RaycastIsBlockedByUI(LayerMask layers, Vector2 mousePosition, bool includeTriggers) {
    return GetUiBlockedResult(layers, mousePosition, includeTriggers).has_value();
}

std::optional<RaycastResult> RaycastHelper::GetUiBlockedResult(LayerMask layers, Vector2 mousePosition,
                                                               bool includeTriggers) {
    const auto report = RaycastUnderCursor(layers, mousePosition, includeTriggers);
    // One result is enough to tell: a scene hit is chosen only when no interface was found on
    // these layers.
    return report && report->isUi ? report : std::nullopt;
}

std::optional<RaycastHit> RaycastHelper::PhysicsRaycastUnderCursor(LayerMask layers, Vector2 mousePosition,
                                                                   bool includeTriggers) {
    return Physics::Raycast(Svc::Camera()->MainCamera()->GetCamera()->ScreenPointToRay(mousePosition), Infinity,
                            {layers, includeTriggers});
}

}
