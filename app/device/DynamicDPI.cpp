/*
 * Measures the frame rate over a window of some seconds and moves one step along a table of render
 * scales when it is too low or high. `OnUpdate` collects frames and decides, `Step` moves the
 * index and picks the length of the next window, and `SetDPIFactor` writes the scale to the
 * graphics settings. The index is the record of the current step, from which the scale is restored
 * after snapshots.
 */
#include "app/device/DynamicDPI.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "framework/core/app/TweakPanelService.h"

namespace Corvane::Project {
namespace {

constexpr int DefaultTargetFrameRate = 60;

AppStatic<Ref<DynamicDPI>> instance;

}

void DynamicDPI::Reflect(TypeBuilder<DynamicDPI>& type) {
    using Self = DynamicDPI;
    const TweakableFieldAttribute shown;
    type.Base<Component>().Mark(TweakableClassAttribute{"Debug"});
    type.Field("enableDynamicDpi", &Self::enableDynamicDpi).Mark(shown);
    type.Field("minimumFrameRateFraction", &Self::minimumFrameRateFraction).Mark(shown);
    type.Field("maximumFrameFraction", &Self::maximumFrameFraction).Mark(shown);
    type.Field("shortUpdateIntervalSeconds", &Self::shortUpdateIntervalSeconds).Mark(shown);
    type.Field("longUpdateIntervalSeconds", &Self::longUpdateIntervalSeconds).Mark(shown);
    type.Field("minimumFrameTimeMs", &Self::minimumFrameTimeMs).Mark(shown);
    type.Field("maximumFrameTimeMs", &Self::maximumFrameTimeMs).Mark(shown);
    type.Field("scalingDPIFactor", &Self::scalingDPIFactor).Required().Mark(shown);
    const TweakActionAttribute button;
    type.Method("ToggleDynamicDPIScaling", &Self::ToggleDynamicDPIScaling).Mark(button);
    type.Method("DecreaseDPI", &Self::DecreaseDPI).Mark(button).Method("IncreaseDPI", &Self::IncreaseDPI).Mark(button);
    type.Method("SetMaxDPI", &Self::SetMaxDPI).Mark(button).Method("SetMinDPI", &Self::SetMinDPI).Mark(button);
    type.Method("LogCurrentDPI", &Self::LogCurrentDPI).Mark(button);
}

Ref<DynamicDPI> DynamicDPI::Instance() {
    return *instance;
}

void DynamicDPI::SetDPIFactor(float newFactor) {
    // Changes below 0.01 are dropped, so setting the same scale again does not touch the settings.
    if (std::abs(Graphics::Settings().renderScale - newFactor) >= 0.01f) Graphics::Settings().renderScale = newFactor;
}

void DynamicDPI::LogCurrentDPI() const {
    Log::Info("scalingDPIFactor[{}] = {}", currentDPIFactor, GetDpiFactor());
}

void DynamicDPI::TemporarilyFixScalingForSnapshots() {
    // Written directly, leaving the index as it was, so that the restore finds the earlier scale.
    // The block is a flag and not a count: one restore ends it.
    Graphics::Settings().renderScale = 1;
    blockDpiScaling = true;
}

void DynamicDPI::RestoreScalingAfterSnapshots() {
    blockDpiScaling = false;
    Graphics::Settings().renderScale = GetDpiFactor();
}

void DynamicDPI::OnCreate() {
    *instance = this;
    currentUpdateInterval = shortUpdateIntervalSeconds;
}

void DynamicDPI::OnUpdate() {
    if (!enableDynamicDpi || blockDpiScaling) return;
    const float seconds = Time::UnscaledDelta();
    // A frame left out switches to the short window but keeps the frames counted so far.
    if (seconds * 1000 < minimumFrameTimeMs || seconds * 1000 > maximumFrameTimeMs) {
        currentUpdateInterval = shortUpdateIntervalSeconds;
        return;
    }
    ++frameCount;
    frameTime += seconds;
    if (frameTime < currentUpdateInterval) return;

    // Taking the totals also resets them for the next window. With the default fractions and a
    // target of 60, a rate below 39.6 steps down and one above 51 steps up: 70 frames in 2 seconds
    // make 35, so index 0 with scale 1.0 becomes index 1 with 0.9.
    const float frameRate = float(std::exchange(frameCount, 0)) / std::exchange(frameTime, 0);
    const int cap = Singleton<Display>().targetFrameRate;
    const float target = float(cap > 0 ? cap : DefaultTargetFrameRate);
    if (frameRate < target * minimumFrameRateFraction)
        DecreaseDPI();
    else if (frameRate > target * maximumFrameFraction)
        IncreaseDPI();
}

bool DynamicDPI::Step(int direction) {
    const int next = currentDPIFactor + direction;
    const bool isInTable = next >= 0 && next < std::ssize(scalingDPIFactor);
    // At the table's end only the window changes: with four entries, a step down from index 3
    // would give 4, so the index stays and the next try comes later.
    currentUpdateInterval = isInTable ? shortUpdateIntervalSeconds : longUpdateIntervalSeconds;
    if (!isInTable) return false;
    currentDPIFactor = next;
    SetDPIFactor(GetDpiFactor());
    return true;
}

void DynamicDPI::JumpTo(int index) {
    currentDPIFactor = index;
    SetDPIFactor(GetDpiFactor());
    LogCurrentDPI();
}

}
