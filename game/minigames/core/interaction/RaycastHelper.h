#pragma once

#include "engine/physics/Collider.h"
#include "engine/ui/events/Raycaster.h"

/// What lies under a screen position, by one rule for mixing the interface and the scene: the interface wins, and then
/// the nearest. So a touch on a button never also grabs what is behind it.
namespace Corvane::Project::RaycastHelper {

std::optional<RaycastResult> RaycastUnderCursor(LayerMask layers, Vector2 mousePosition, bool includeTriggers);
Ref<SceneObject> GetGameObjectUnderCursor(LayerMask layers, Vector2 mousePosition, bool includeTriggers);

/// Whether any piece of the interface there lies on one of the layers.
bool RaycastIsBlockedByUI(LayerMask layers, Vector2 mousePosition, bool includeTriggers = true);
/// The piece of the interface that blocks the position.
std::optional<RaycastResult> GetUiBlockedResult(LayerMask layers, Vector2 mousePosition, bool includeTriggers);

/// The nearest collider along the main camera's ray, whatever interface is in front.
std::optional<RaycastHit> PhysicsRaycastUnderCursor(LayerMask layers, Vector2 mousePosition, bool includeTriggers);

}
