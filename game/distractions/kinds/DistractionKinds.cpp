/*
 * Registers the reflected classes of the obscuring, reference and recipe sabotages, and ties their
 * config classes to the distractions they make. A config needs both steps: with its type alone,
 * DistractionKinds::Find has no entry for it.
 */
#include "game/distractions/kinds/DistractionKinds.h"

#include "engine/core/Reflection.h"
#include "game/distractions/kinds/ObscuringSabotage.h"
#include "game/distractions/kinds/RecipeSabotage.h"
#include "game/distractions/kinds/ReferenceSabotage.h"

namespace Corvane::Project {

void RegisterDistractionKindTypes() {
    Types::Add<ObscuringSabotageContext, ObscuringSabotageConfig, ObscuringObject, ObscuringSabotageVisualizer>();
    DistractionKinds::Add<ObscuringSabotageConfig, ObscuringSabotageDistraction>();
    Types::Add<ReferenceSabotageStepData, ReferenceSabotageConfig, ReferenceSabotage3DStepData,
               ReferenceSabotage3DConfig, DistractionClipboardItemVisualizer, Distraction3DClipboardItemVisualizer>();
    DistractionKinds::Add<ReferenceSabotageConfig, ReferenceSabotageDistraction>();
    // The map is keyed by exact class, so the 3D config needs an entry of its own.
    DistractionKinds::Add<ReferenceSabotage3DConfig, ReferenceSabotage3DDistraction>();
    Types::Add<RecipeSabotageStepData, RecipeSabotageConfig>();
    DistractionKinds::Add<RecipeSabotageConfig, RecipeSabotageDistraction>();
}

}
