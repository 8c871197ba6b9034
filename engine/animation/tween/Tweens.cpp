/*
 * Builds the tweens that move, turn, scale, punch and shake scene objects. The public functions
 * pick a vector or rotation and pass it to a helper, which hands accessors to `Property` or `To`,
 * or a pair of nested functions to `Custom`. Of that pair, the outer one reads the object's start
 * value when the tween starts, and the inner one sets the value for each eased fraction. Punches
 * and shakes work out their offsets beforehand in a `Wobble` and add them to that start value.
 */
#include "engine/animation/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Engine::Tweens {
namespace {

/// One of a scene object's three vectors.
struct PoseVector {
    // Plain function pointers, so the constants below can be `constexpr` and the closures can copy
    // them cheaply.
    Vector3 (*get)(const SceneObject&);
    void (*set)(SceneObject&, Vector3);
};

constexpr PoseVector WorldPosition{[](const SceneObject& object) { return object.Position(); },
                                   [](SceneObject& object, Vector3 value) { object.SetPosition(value); }};
constexpr PoseVector LocalPosition{[](const SceneObject& object) { return object.LocalPosition(); },
                                   [](SceneObject& object, Vector3 value) { object.SetLocalPosition(value); }};
constexpr PoseVector LocalScale{[](const SceneObject& object) { return object.LocalScale(); },
                                [](SceneObject& object, Vector3 value) { object.SetLocalScale(value); }};

Tween AllAxes(Subject object, PoseVector vector, Vector3 to, float seconds) {
    return Property(object, vector.get, vector.set, to, seconds);
}

/// Leaves the other axes to whoever else moves them.
Tween OneAxis(Subject object, PoseVector vector, int axis, float to, float seconds) {
    const auto get = [=] { return vector.get(*object)[axis]; };
    const auto set = [=](float value) {
        // Read again for each change, so that a `MoveX` and a `MoveY` can run on one object at
        // once without undoing each other.
        Vector3 whole = vector.get(*object);
        whole[axis] = value;
        vector.set(*object, whole);
    };
    return To(object, get, set, to, seconds);
}

Tween Hop(Subject object, PoseVector vector, Vector3 to, float height, int jumps, float seconds) {
    const auto begin = [=] {
        return [=, from = vector.get(*object)](float fraction) {
            // `arc` runs from 0 to 1 in each jump, and a `jumps` below 1 counts as one.
            const float arc = Repeat(Clamp01(fraction) * float(std::max(jumps, 1)), 1);
            // The parabola is 0 at both ends of a jump and reaches `height` in its middle. With 2
            // jumps of height 3, fraction 0.25 gives arc 0.5 and a lift of 3, and fraction 0.5 is
            // back on the line between `from` and `to`.
            vector.set(*object, Blend(from, to, fraction) + Axis::Up * (4 * height * arc * (1 - arc)));
        };
    };
    return Custom(object, seconds, begin).SetEase(Ease::Linear);
}

/// Offsets visited one after another, starting and ending at rest.
class Wobble {
public:
    // Swings to and fro along `punch`, ever more weakly. A vibrato of 10 over 0.5 seconds makes 5
    // swings and 4 stops; with elasticity 1 these are at 1, -0.8, 0.6 and -0.4 times the punch.
    // With elasticity 0 every second stop is at rest, so it doesn't swing past.
    static Wobble Punch(Vector3 punch, float seconds, PunchOptions options) {
        Wobble wobble{SwingCount(options.vibrato, seconds), true, Ease::OutQuad};
        // There is one stop fewer than swings, because the last swing leads back to rest.
        for (int swing = 0; swing < wobble.swings - 1; ++swing)
            wobble.stops.push_back(punch * wobble.Fade(swing) * (swing % 2 ? -Clamp01(options.elasticity) : 1.0f));
        return wobble;
    }

    static Wobble Shake(Vector3 strength, float seconds, ShakeOptions options) {
        Wobble wobble{SwingCount(options.vibrato, seconds), options.fadeOut, Ease::InOutSine};
        const auto stray = [&] {
            // A randomness of 0 gives 1, the full strength on that axis; 90 gives anything from 0
            // to 1.
            return std::cos(Random::Cosmetic().Range(-options.randomness, options.randomness) * DegToRad);
        };
        for (int swing = 0; swing < wobble.swings - 1; ++swing) {
            // Drawn when the tween is made, so each loop of it repeats the same shake.
            const Vector3 direction{stray(), stray(), stray()};
            wobble.stops.push_back(strength * direction * wobble.Fade(swing) * (swing % 2 ? -1.0f : 1.0f));
        }
        return wobble;
    }

    Vector3 At(float fraction) const {
        // Exactly zero at both ends, so the object is put back where it was without rounding
        // errors.
        if (fraction <= 0 || fraction >= 1) return {};
        // A fading wobble also slows down: each swing is one unit longer than the one before.
        const float count = float(swings);
        // After s swings, s(s + 1)/2 units have passed out of n(n + 1)/2 for all n, and this
        // solves for s. With 4 swings, fraction 0.3 gives (sqrt(25) - 1)/2 = 2, since the first
        // two swings take 1 + 2 of the 10 units. Without fading, the swings are equally long.
        const float position = fades ? (std::sqrt(1 + 4 * fraction * count * (count + 1)) - 1) / 2 : fraction * count;
        const int swing = FloorToInt(position);
        // Each swing goes from the stop before it to its own, where the swing ease starts over.
        return LerpUnclamped(Stop(swing - 1), Stop(swing), EvaluateEase(swingEase, position - float(swing)));
    }

private:
    Wobble(int swings, bool fades, Ease swingEase) : swings(swings), fades(fades), swingEase(swingEase) {}

    // At least 2 swings, as a single one would have no stop and so no movement. The upper bound
    // limits how many stops are stored.
    static int SwingCount(int vibrato, float seconds) { return Clamp(ToInt(float(vibrato) * seconds), 2, 10000); }
    float Fade(int swing) const { return fades ? 1 - float(swing) / float(swings) : 1; }
    // Rest lies on either side of the list: index -1 is where the first swing starts, and the
    // index past the last stop is where the last one ends.
    Vector3 Stop(int index) const { return index >= 0 && index < int(stops.size()) ? stops[index] : Vector3(); }

    int swings;
    bool fades;
    Ease swingEase;
    std::vector<Vector3> stops;
};

Tween WobbleVector(Subject object, PoseVector vector, const Wobble& wobble, float seconds) {
    const auto begin = [=] {
        // `rest` is read once and the sum is written whole, so whatever else sets this vector
        // meanwhile is overwritten.
        return [=, rest = vector.get(*object)](float fraction) { vector.set(*object, rest + wobble.At(fraction)); };
    };
    return Custom(object, seconds, begin).SetEase(Ease::Linear);
}

Tween WobbleRotation(Subject object, const Wobble& wobble, float seconds) {
    const auto begin = [=] {
        return [=, rest = object->LocalRotation()](float fraction) {
            // Offsets are Euler angles here, turned into a rotation on top of `rest`; they don't
            // pile up from one change to the next.
            object->SetLocalRotation(rest * FromEuler(wobble.At(fraction)));
        };
    };
    return Custom(object, seconds, begin).SetEase(Ease::Linear);
}

}

Tween Move(Subject object, Vector3 to, float seconds) {
    return AllAxes(object, WorldPosition, to, seconds);
}

Tween MoveX(Subject object, float to, float seconds) {
    return OneAxis(object, WorldPosition, 0, to, seconds);
}

Tween MoveY(Subject object, float to, float seconds) {
    return OneAxis(object, WorldPosition, 1, to, seconds);
}

Tween MoveZ(Subject object, float to, float seconds) {
    return OneAxis(object, WorldPosition, 2, to, seconds);
}

Tween LocalMove(Subject object, Vector3 to, float seconds) {
    return AllAxes(object, LocalPosition, to, seconds);
}

Tween LocalMoveX(Subject object, float to, float seconds) {
    return OneAxis(object, LocalPosition, 0, to, seconds);
}

Tween LocalMoveY(Subject object, float to, float seconds) {
    return OneAxis(object, LocalPosition, 1, to, seconds);
}

Tween LocalMoveZ(Subject object, float to, float seconds) {
    return OneAxis(object, LocalPosition, 2, to, seconds);
}

Tween Scale(Subject object, Vector3 to, float seconds) {
    return AllAxes(object, LocalScale, to, seconds);
}

Tween Scale(Subject object, float to, float seconds) {
    // The same factor on all three axes.
    return Scale(object, Vector3(to), seconds);
}

Tween ScaleX(Subject object, float to, float seconds) {
    return OneAxis(object, LocalScale, 0, to, seconds);
}

Tween ScaleY(Subject object, float to, float seconds) {
    return OneAxis(object, LocalScale, 1, to, seconds);
}

Tween ScaleZ(Subject object, float to, float seconds) {
    return OneAxis(object, LocalScale, 2, to, seconds);
}

Tween Rotate(Subject object, Quaternion to, float seconds) {
    return Property(object, &SceneObject::Rotation, &SceneObject::SetRotation, to, seconds);
}

Tween LocalRotate(Subject object, Quaternion to, float seconds) {
    return Property(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, to, seconds);
}

Tween RotateBy(Subject object, Vector3 degrees, float seconds) {
    // Scales the angles instead of blending towards a final rotation, so turns beyond a full one
    // are kept: 720 degrees are at 180 after a quarter and go round twice.
    return Custom(object, seconds, [=] {
        return [=, from = object->Rotation()](float fraction) {
            object->SetRotation(FromEuler(degrees * fraction) * from);
        };
    });
}

Tween LocalRotateBy(Subject object, Vector3 degrees, float seconds) {
    return Custom(object, seconds, [=] {
        return [=, from = object->LocalRotation()](float fraction) {
            // The turn stands on the right of the start rotation here and on the left in
            // `RotateBy`. The order matters, because rotations don't commute.
            object->SetLocalRotation(from * FromEuler(degrees * fraction));
        };
    });
}

Tween Jump(Subject object, Vector3 to, float height, int jumps, float seconds) {
    return Hop(object, WorldPosition, to, height, jumps, seconds);
}

Tween LocalJump(Subject object, Vector3 to, float height, int jumps, float seconds) {
    return Hop(object, LocalPosition, to, height, jumps, seconds);
}

Tween Path(Subject object, Polyline path, float seconds) {
    // The closure holds its own copy of `object`, which outlives this call.
    return Path(object, std::move(path), seconds, [object](Vector3 position) { object->SetPosition(position); });
}

Tween Path(const TweenTarget& target, Polyline path, float seconds, std::function<void(Vector3)> setPosition) {
    // The tween runs over the fraction of the path, not over positions, so an ease changes the
    // pace but not the route.
    return Value(target, 0.0f, 1.0f, seconds, [=](float fraction) { setPosition(path.PointAt(fraction)); });
}

Tween PunchPosition(Subject object, Vector3 punch, float seconds, PunchOptions options) {
    return WobbleVector(object, LocalPosition, Wobble::Punch(punch, seconds, options), seconds);
}

Tween PunchScale(Subject object, Vector3 punch, float seconds, PunchOptions options) {
    // The punch is added to the scale, not multiplied: 0.2 on a scale of 1 first swings to 1.2.
    return WobbleVector(object, LocalScale, Wobble::Punch(punch, seconds, options), seconds);
}

Tween PunchRotation(Subject object, Vector3 punch, float seconds, PunchOptions options) {
    // `punch` is in degrees about each axis, as is the strength in `ShakeRotation`.
    return WobbleRotation(object, Wobble::Punch(punch, seconds, options), seconds);
}

Tween ShakePosition(Subject object, Vector3 strength, float seconds, ShakeOptions options) {
    return WobbleVector(object, LocalPosition, Wobble::Shake(strength, seconds, options), seconds);
}

Tween ShakeRotation(Subject object, Vector3 strength, float seconds, ShakeOptions options) {
    return WobbleRotation(object, Wobble::Shake(strength, seconds, options), seconds);
}

}
