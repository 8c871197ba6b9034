#pragma once

#include "tools/bake/models/shapes/Paths.h"

namespace Corvane::Bake {

/// Grooves running from end to end of a lathe or a tube, as a star nozzle or a paper case has.
struct Ridges {
    int count = 0;
    /// A fraction of the radius.
    float depth = 0.18f;
    /// Degrees that the grooves turn from one end to the other.
    float twist = 0;

    /// The factor on the radius at an angle round the axis.
    float Swell(float radians) const;
    /// How many steps round a full turn a cross-section of this radius needs.
    int Columns(float radius, float tolerance) const;
};

/// Spins a profile of (radius, height) points round the y axis. Open ends are joined to the axis unless `closed`.
/// Less than 360 `degrees` leaves a wedge out of the front, with flat cut faces.
Surface Lathe(Path profile, bool closed, float degrees, const Ridges& ridges, float tolerance);

/// The cross-section of a vessel whose outer side is `profile`, from the middle of its base to its rim.
Path Hollow(const Path& profile, float wall, float tolerance);

/// Half an ellipse from the bottom to the top; `pointiness` narrows the top like an egg's.
Path OvalProfile(float radius, float height, float pointiness, float tolerance);

/// A box centred on the origin, its edges rounded with radius `round`.
Surface RoundedBox(Vector3 size, float round, float tolerance);

}
