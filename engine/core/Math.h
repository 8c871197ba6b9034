#pragma once

// The maths that nearly every file wants. Single precision, left-handed, y up, z forward, angles in degrees.
#include "engine/core/math/Color.h"
#include "engine/core/math/Rotation.h"
#include "engine/core/math/Scalar.h"
#include "engine/core/math/Shapes.h"
#include "engine/core/math/Vector.h"
