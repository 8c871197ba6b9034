#pragma once

#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/math/Polyline.h"

namespace Corvane::Engine {

class SceneObject;

struct PunchOptions {
    /// Swings a second.
    int vibrato = 10;
    /// How far it swings back beyond the start, 0..1.
    float elasticity = 1;
};

struct ShakeOptions {
    /// Jolts a second.
    int vibrato = 10;
    /// Degrees by which a jolt may stray from going straight back, 0..180.
    float randomness = 90;
    bool fadeOut = true;
};

/// Tweens of a scene object's pose, with that object as their target. Times are in seconds, angles in degrees.
namespace Tweens {

using Subject = const Ref<SceneObject>&;

Tween Move(Subject object, Vector3 to, float seconds);
Tween MoveX(Subject object, float to, float seconds);
Tween MoveY(Subject object, float to, float seconds);
Tween MoveZ(Subject object, float to, float seconds);
Tween LocalMove(Subject object, Vector3 to, float seconds);
Tween LocalMoveX(Subject object, float to, float seconds);
Tween LocalMoveY(Subject object, float to, float seconds);
Tween LocalMoveZ(Subject object, float to, float seconds);

Tween Scale(Subject object, Vector3 to, float seconds);
Tween Scale(Subject object, float to, float seconds);
Tween ScaleX(Subject object, float to, float seconds);
Tween ScaleY(Subject object, float to, float seconds);
Tween ScaleZ(Subject object, float to, float seconds);

/// By the shorter way.
Tween Rotate(Subject object, Quaternion to, float seconds);
Tween LocalRotate(Subject object, Quaternion to, float seconds);
/// Turns by Euler angles about the world's axes, all the way round where they are 360 or more.
Tween RotateBy(Subject object, Vector3 degrees, float seconds);
/// The same about the object's own axes.
Tween LocalRotateBy(Subject object, Vector3 degrees, float seconds);

/// In `jumps` arcs, each rising `height` above the straight line.
Tween Jump(Subject object, Vector3 to, float height, int jumps, float seconds);
Tween LocalJump(Subject object, Vector3 to, float height, int jumps, float seconds);

/// Through world points, at a speed that only the ease changes. The object is put on the first point.
Tween Path(Subject object, Polyline path, float seconds);
/// The same for anything with a position, such as a rigid body.
Tween Path(const TweenTarget& target, Polyline path, float seconds, std::function<void(Vector3)> setPosition);

// Punches and shakes work on the local pose and end where they began.
Tween PunchPosition(Subject object, Vector3 punch, float seconds, PunchOptions options = {});
Tween PunchScale(Subject object, Vector3 punch, float seconds, PunchOptions options = {});
Tween PunchRotation(Subject object, Vector3 punch, float seconds, PunchOptions options = {});
Tween ShakePosition(Subject object, Vector3 strength, float seconds, ShakeOptions options = {});
Tween ShakeRotation(Subject object, Vector3 strength, float seconds, ShakeOptions options = {});

}
}
