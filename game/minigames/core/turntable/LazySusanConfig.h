#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Corvane::Project {

/// How a step wants its turntable. Speeds are degrees a second.
struct LazySusanConfig {
    static void Reflect(TypeBuilder<LazySusanConfig>& type);

    bool rotateAutomatically = false;
    /// Carried, but the turntable keeps its own.
    float manualRotationSpeed = 0;
    float automaticRotationSpeed = 0;
    /// For a mini-game that slows the table while the player aims.
    float reducedRotationSpeed = 0;
    bool pingPongRotation = false;
    float minPingPongAngle = -30, maxPingPongAngle = 30;
    /// For a mini-game that turns the table to `startEulerAngles` between steps.
    bool rotateToStart = false;
    Vector3 startEulerAngles;
};

}
