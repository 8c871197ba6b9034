#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

/// Lowers the resolution of the 3D picture while the frame rate falls short of its target, and raises it again.
class DynamicDPI : public Component {
public:
    static void Reflect(TypeBuilder<DynamicDPI>& type);
    /// The last one created.
    static Ref<DynamicDPI> Instance();

    void ToggleDynamicDPIScaling() { enableDynamicDpi = !enableDynamicDpi; }
    void SetBlockDpiChanges(bool block) { blockDpiScaling = block; }
    float GetDpiFactor() const { return scalingDPIFactor.at(currentDPIFactor); }

    /// False at the end of the table.
    bool DecreaseDPI() { return Step(1); }
    bool IncreaseDPI() { return Step(-1); }
    void SetDPIFactor(float newFactor);
    void SetMaxDPI() { JumpTo(0); }
    void SetMinDPI() { JumpTo(int(scalingDPIFactor.size()) - 1); }
    void LogCurrentDPI() const;

    /// Full resolution, until `RestoreScalingAfterSnapshots`.
    void TemporarilyFixScalingForSnapshots();
    void RestoreScalingAfterSnapshots();

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool Step(int direction);
    void JumpTo(int index);

    bool enableDynamicDpi = true;
    /// Of the target frame rate: below the first it steps down, above the second up.
    float minimumFrameRateFraction = 0.66f;
    float maximumFrameFraction = 0.85f;
    /// The measuring window: long after a step that found the table's end, otherwise short.
    float shortUpdateIntervalSeconds = 2;
    float longUpdateIntervalSeconds = 5;
    /// Frames outside these are hitches or idling, and are not counted.
    float minimumFrameTimeMs = 5;
    float maximumFrameTimeMs = 150;
    /// Best first.
    std::vector<float> scalingDPIFactor{1.0f, 0.9f, 0.8f, 0.7f};

    float currentUpdateInterval = 0;
    /// An index into the table.
    int currentDPIFactor = 0;
    int frameCount = 0;
    float frameTime = 0;
    bool blockDpiScaling = false;
};

}
