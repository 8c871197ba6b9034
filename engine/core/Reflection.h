#pragma once

// What a .cpp file needs in order to write a `Reflect` function. Headers only need Object.h.
#include "engine/core/reflection/MathTypes.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/reflection/Validation.h"
#include "engine/core/reflection/ValueReader.h"
