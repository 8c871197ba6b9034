/*
 * Registers the component with the service locator on creation and takes it out again on
 * destruction.
 */
#include "game/multiplayer/judging/reveal/RevealService.h"

#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Project {

void RevealService::OnCreate() {
    ServiceLocator::RegisterInstance<RevealService>(this);
}

void RevealService::OnDestroy() {
    ServiceLocator::RemoveInstance<RevealService>(this);
}

}
