#pragma once

#include "engine/scene/Component.h"
#include "framework/core/services/ServiceLocator.h"

namespace Corvane::Project {

/// A component that is the service `T`, an interface, for as long as it exists.
template <class T> class MultiplayerService : public Component, public T {
protected:
    void OnCreate() override { ServiceLocator::RegisterInstance<T>(this); }
    void OnDestroy() override { ServiceLocator::RemoveInstance<T>(this); }
};

}
