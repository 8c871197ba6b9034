/*
 * Registers the window and visualiser classes with reflection in one call.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "engine/core/Reflection.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "framework/ui/windows/WindowService.h"

namespace Corvane::Framework {

void RegisterFrameworkUiTypes() {
    Types::Add<Window, WindowLoadable, WindowService, WindowServiceLoadable>();
    Types::Add<WindowLayer, WindowLayers, WindowID, WindowIDs, PlatformAgnosticWindowID, PlatformSpecificWindowID,
               PlatformAgnosticWindowIDLoadable, PlatformSpecificWindowIDLoadable>();
    // The converter must be registered before DataConverters gathers the subclasses of
    // IDataConverter, since that list is built once, in a constructor.
    Types::Add<RootDataVisualizer, ListVisualizerComponent, EncapsulatedDataConverter>();
}

}
