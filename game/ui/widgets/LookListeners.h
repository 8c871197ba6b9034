#pragma once

namespace Corvane::Project {

/// Hears from the `UiOffsetWithScaleFix` above it.
struct IOnScaleChangedListener {
    virtual ~IOnScaleChangedListener() = default;
    virtual void OnScaleChanged(float scale) = 0;
};

/// Hears from the `SaturationGroup` above it.
struct IOnSaturationChangedListener {
    virtual ~IOnSaturationChangedListener() = default;
    virtual void OnSaturationChanged(float saturation) = 0;
};

}
