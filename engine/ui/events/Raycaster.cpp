/*
 * Enters each enabled raycaster in the event system's list and takes it out again on disabling;
 * the order of entry settles equal priorities.
 */
#include "engine/ui/events/Raycaster.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/ui/events/EventSystem.h"

namespace Corvane::Engine {

void Raycaster::Reflect(TypeBuilder<Raycaster>& type) {
    type.Base<Component>();
}

void Raycaster::OnEnable() {
    EventSystem::Current().raycasters.push_back(this);
}

void Raycaster::OnDisable() {
    std::erase(EventSystem::Current().raycasters, Ref(this));
}

}
