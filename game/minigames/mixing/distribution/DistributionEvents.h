#pragma once

#include "engine/core/AppStatic.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project::IngredientDistributionEvents {

/// A mixer took a piece that was too spoiled.
inline SafeEvent<>& AddBadPartToMixer() {
    static AppStatic<SafeEvent<>> event;
    return *event;
}

}
