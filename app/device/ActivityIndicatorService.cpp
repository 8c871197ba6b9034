/*
 * Counts the holders of the activity indicator, opening its window for the first and closing it
 * after the last. `ActivityIndicatorHelper` goes through the service and adds at most one to that
 * count.
 */
#include "app/device/ActivityIndicatorService.h"

#include "app/Svc.h"
#include "framework/ui/windows/IWindowService.h"

namespace Corvane::Project {

void ActivityIndicatorService::Retain(std::string_view tag) {
    Log::Info("[Activity Indicator] Retaining for '{}'", tag);
    // With two holders the count goes 1, 2, 1, 0: the window opens at the first step and closes at
    // the last.
    if (++activityIndicatorRetainCount == 1) Svc::Windows()->Open(WindowID::ActivityIndicator());
}

void ActivityIndicatorService::Release(std::string_view tag) {
    Log::Info("[Activity Indicator] Releasing for '{}'", tag);
    // The test for zero keeps the count from going negative, after which the next `Retain` would
    // not reach 1.
    if (activityIndicatorRetainCount > 0 && --activityIndicatorRetainCount == 0)
        Svc::Windows()->Close(WindowID::ActivityIndicator());
}

void ActivityIndicatorService::OnCreate() {
    ServiceLocator::RegisterInstance<ActivityIndicatorService>(this);
}

void ActivityIndicatorService::OnDestroy() {
    ServiceLocator::RemoveInstance<ActivityIndicatorService>(this);
}

void ActivityIndicatorHelper::Retain() {
    if (!std::exchange(hasRetained, true)) Svc::ActivityIndicator()->Retain(tag);
}

void ActivityIndicatorHelper::Release() {
    if (std::exchange(hasRetained, false)) Svc::ActivityIndicator()->Release(tag);
}

}
